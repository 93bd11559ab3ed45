// The script format: each kind of line and the steps it gives, and malformed lines that must be
// refused with their line number.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "host/headless/input_script.h"
#include "support/program_harness.h"

namespace {

ScriptStep Step(ScriptAction action) {
  ScriptStep s;
  s.action = action;
  s.line = 1;
  return s;
}
ScriptStep Wait(uint64_t micros) {
  ScriptStep s = Step(ScriptAction::Wait);
  s.micros = micros;
  return s;
}
ScriptStep Move(ScriptAction action, int x, int y) {
  ScriptStep s = Step(action);
  s.x = x, s.y = y;
  return s;
}
ScriptStep Control(ScriptAction action, ScriptControl control) {
  ScriptStep s = Step(action);
  s.control = control;
  return s;
}
ScriptStep Key(uint8_t key) {
  ScriptStep s = Step(ScriptAction::Key);
  s.key = key;
  return s;
}
ScriptStep Shot(const std::string& file) {
  ScriptStep s = Step(ScriptAction::Screenshot);
  s.file = file;
  return s;
}

struct LineCase {
  const char* line;
  std::vector<ScriptStep> steps;
};

}  // namespace

TEST(ScriptParser, EachLineGivesItsSteps) {
  const ScriptAction press = ScriptAction::Press, release = ScriptAction::Release;
  const LineCase cases[] = {
      {"wait 250", {Wait(250'000)}},
      {"wait 250ms", {Wait(250'000)}},
      {"wait 1.5s", {Wait(1'500'000)}},
      {"WAIT 2S", {Wait(2'000'000)}},
      {"wait 0", {Wait(0)}},
      {"move -5 12", {Move(ScriptAction::Move, -5, 12)}},
      {"moveto 320 200", {Move(ScriptAction::MoveTo, 320, 200)}},
      {"press left", {Control(press, ScriptControl::Left)}},
      {"release right", {Control(release, ScriptControl::Right)}},
      {"press shift", {Control(press, ScriptControl::Shift)}},
      {"press rollup", {Control(press, ScriptControl::RollUp)}},
      {"release rolldown", {Control(release, ScriptControl::RollDown)}},
      {"click right", {Control(press, ScriptControl::Right), Control(release, ScriptControl::Right)}},
      {"key esc", {Key(27)}},
      {"key bs", {Key(8)}},
      {"key tab", {Key(9)}},
      {"key enter", {Key(13)}},
      {"key space", {Key(32)}},
      {"key up", {Key(0x0B)}},
      {"key down", {Key(0x0A)}},
      {"key ctrl-z", {Key(26)}},
      {"key CTRL-Z", {Key(26)}},
      {"key /", {Key('/')}},
      {"key e", {Key('e')}},
      {"key E", {Key('E')}},
      {"key 5", {Key('5')}},  // one character is that character, even a digit
      {"key 27", {Key(27)}},
      {"key 0x0b", {Key(0x0B)}},
      {"screenshot out.png", {Shot("out.png")}},
      {"wait 100  # let it settle", {Wait(100'000)}},
      {"   # a comment", {}},
      {"", {}},
      {"  \t ", {}},
  };
  for (const LineCase& c : cases) {
    std::vector<ScriptStep> steps;
    EXPECT_EQ(ParseScript(c.line, steps), "") << c.line;
    EXPECT_EQ(steps, c.steps) << c.line;
  }
}

TEST(ScriptParser, StepsKeepTheirLineNumbers) {
  std::vector<ScriptStep> steps;
  ASSERT_EQ(ParseScript("# set up\nmoveto 10 20\n\nclick left\r\nwait 1s\n", steps), "");
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0].line, 2);
  EXPECT_EQ(steps[1].line, 4);
  EXPECT_EQ(steps[2].line, 4);
  EXPECT_EQ(steps[3].line, 5);
  EXPECT_EQ(steps[3].micros, 1'000'000u);
}

TEST(ScriptParser, MalformedLinesAreRefusedWithTheirLineNumber) {
  struct Bad {
    const char* line;
    const char* says;
  };
  const Bad cases[] = {
      {"jump 1 2", "unknown step \"jump\""},
      {"wait", "\"wait\" takes a time"},
      {"wait soon", "not a time: \"soon\""},
      {"wait -5", "not a time"},
      {"wait 1.2.3s", "not a time"},
      {"wait 2h", "not a time"},
      {"wait 5000s", "not a time"},
      {"move 1", "\"move\" takes a movement"},
      {"move 1 2 3", "\"move\" takes a movement"},
      {"move 1 x", "two whole numbers"},
      {"move 40000 0", "two whole numbers"},
      {"moveto -1 0", "two whole numbers from 0"},
      {"press middle", "\"press\" of what? \"middle\""},
      {"click shift", "\"click\" of what?"},
      {"key", "\"key\" takes one key"},
      {"key 256", "not a key: \"256\""},
      {"key -1", "not a key"},
      {"key ctrl-1", "not a key"},
      {"key escape", "not a key"},
      {"key 0x", "not a key"},
      {"screenshot", "\"screenshot\" takes a file name"},
  };
  for (const Bad& c : cases) {
    std::vector<ScriptStep> steps;
    std::string text = std::string("wait 10\n\n# fine so far\n") + c.line + "\nwait 10\n";
    std::string error = ParseScript(text, steps);
    EXPECT_EQ(error.rfind("line 4: ", 0), 0u) << c.line << " -> " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.line << " -> " << error;
  }
}

TEST(ScriptParser, LoadingNamesTheFileAndAnchorsScreenshots) {
  TempDir dir;
  dir.Write("good.txt", "screenshot shots/a.png\nscreenshot /abs/b.png\n");
  dir.Write("bad.txt", "wait 1\nwiat 2\n");
  std::vector<ScriptStep> steps;
  ASSERT_EQ(LoadScript(dir.File("good.txt"), steps), "");
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].file, (std::filesystem::current_path() / "shots/a.png").string());
  EXPECT_EQ(steps[1].file, "/abs/b.png");

  steps.clear();
  EXPECT_EQ(LoadScript(dir.File("bad.txt"), steps), dir.File("bad.txt") + ": line 2: unknown step \"wiat\"");
  EXPECT_EQ(LoadScript(dir.File("missing.txt"), steps), "can't read the script " + dir.File("missing.txt"));
}

// Only a regular file of a sane size is read: a device, a pipe or a folder would read for ever
// (or wait for ever) before a single step ran.
TEST(ScriptParser, LoadingTakesOnlyARegularFileOfASaneSize) {
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0600), 0);
  std::filesystem::create_directory(dir.File("folder"));
  // As large as the limit allows (one step, then blanks), and one byte more (sparse: never read).
  const std::string step = "wait 1\n";
  dir.Write("largest.txt", step + std::string(kMaxScriptBytes - step.size(), ' '));
  dir.Write("too-large.txt", step);
  std::filesystem::resize_file(dir.File("too-large.txt"), kMaxScriptBytes + 1);
  struct Case {
    std::string path;
    std::string error;  // "" when the script loads
  };
  const Case cases[] = {
      {"/dev/zero", "the script /dev/zero is not a file"},
      {dir.File("pipe"), "the script " + dir.File("pipe") + " is not a file"},
      {dir.File("folder"), "the script " + dir.File("folder") + " is not a file"},
      {dir.File("too-large.txt"), "the script " + dir.File("too-large.txt") + " is larger than 16 MB"},
      {dir.File("largest.txt"), ""},
  };
  for (const Case& c : cases) {
    std::vector<ScriptStep> steps;
    const std::string error = LoadScript(c.path, steps);
    EXPECT_EQ(error, c.error) << c.path;
    EXPECT_EQ(steps.size(), c.error.empty() ? 1u : 0u) << c.path;
  }
}
