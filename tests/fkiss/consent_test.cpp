// A set's commands run only with the user's consent: the question in a popup menu with its three
// answers, the refusal and the "from now on" kept for the run, /x as consent, and the headless
// front-end answering no when no script is there to answer.
#include "fkiss/fkiss_fixture.h"
#include "host/picture/picture_capture.h"

namespace {

using namespace fkiss_fixture;

// The menu opens with the pointer on its first row (the question); the rows are 16 pixels apart:
// the question, the command, then "Run it", "Don't run it", "Run this set's commands from now on".
constexpr int kRowPixels = 16;
constexpr int kRunRow = 2, kDontRunRow = 3, kRunAllRow = 4;

class Consent : public FkissTest {
 protected:
  // Two commands: the first at 100 ms, the second 200 ms of alarm time after it (the time in the
  // first question does not count). first and second are the rows clicked when each asks (-1:
  // none, as for a question that is not asked).
  void RunWithAnswers(int first, int second, uint16_t flags = kViewerFlagsAtStart) {
    ASSERT_NO_FATAL_FAILURE(Load({"begin() timer(1,100) timer(2,300)", "alarm(1) shell(\"FIRST.BAT\")",
                                  "alarm(2) shell(\"SECOND.BAT\")"},
                                 flags));
    auto answer = [this](int delay, int row) {
      if (row < 0) return;
      script.Move(delay, 0, row * kRowPixels).Buttons(50, true, false).Buttons(50, false, false);
    };
    answer(150, first);
    answer(300, second);
    script.Key(300, kKeyEsc).Play();
    ASSERT_NO_THROW(RunViewer());
    EXPECT_TRUE(script.Done());
  }
  // The runner answers every command it was given non-zero, and the dispatcher then writes the
  // command to the console, so a command that reached it shows there.
  static bool Reached(const char* command) { return Out().find(std::string(command) + "\n") != std::string::npos; }
};

TEST_F(Consent, RunItRunsThisCommandAndAsksAgainNextTime) {
  RunWithAnswers(kRunRow, kDontRunRow);
  EXPECT_TRUE(Reached("FIRST.BAT"));
  EXPECT_FALSE(Reached("SECOND.BAT"));
}

TEST_F(Consent, ARefusalHoldsForTheRun) {
  RunWithAnswers(kDontRunRow, -1);
  EXPECT_FALSE(Reached("FIRST.BAT"));
  EXPECT_FALSE(Reached("SECOND.BAT")) << "not asked again, and not run";
}

TEST_F(Consent, FromNowOnRunsTheSetsLaterCommandsUnasked) {
  RunWithAnswers(kRunAllRow, -1);
  EXPECT_TRUE(Reached("FIRST.BAT"));
  EXPECT_TRUE(Reached("SECOND.BAT"));
}

TEST_F(Consent, TheRowsOfTheQuestionAreNoAnswer) {
  RunWithAnswers(1, kDontRunRow);  // the command's row: the menu comes again
  EXPECT_FALSE(Reached("FIRST.BAT"));
  EXPECT_FALSE(Reached("SECOND.BAT"));
}

TEST_F(Consent, CommentCommandsOptionIsConsent) {
  RunWithAnswers(-1, -1, kViewerFlagsAtStart | kFlagCommentCommands);
  EXPECT_TRUE(Reached("FIRST.BAT"));
  EXPECT_TRUE(Reached("SECOND.BAT"));
}

TEST_F(Consent, AnExternalSoundAsksToo) {
  ASSERT_NO_FATAL_FAILURE(Load({"begin() sound(\"DRIP.AU\") sound(\"DRIP.AU junk\")"}));
  std::snprintf(PcmPlayerCommand, sizeof PcmPlayerCommand, "PLAYER");
  script.Move(100, 0, kRunAllRow * kRowPixels).Buttons(50, true, false).Buttons(50, false, false);
  script.Key(200, kKeyEsc).Play();
  ASSERT_NO_THROW(RunViewer());
  const std::string out = Out();
  size_t reached = 0;
  for (size_t at = out.find("PLAYER DRIP.AU\n"); at != std::string::npos; at = out.find("PLAYER DRIP.AU\n", at + 1)) {
    ++reached;
  }
  EXPECT_EQ(reached, 2u) << "the name ends at its first blank\n" << out;
}

// A set whose BEGIN asks to run a command, in whole headless runs of the program.
class HeadlessConsent : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetCommandConsent();
    ASSERT_TRUE(kw::WriteSet(dir.path(), ScriptSet({"begin() shell(\"ECHO HI\")"})));
    ASSERT_TRUE(kw::WriteSet(plain.path(), ScriptSet({"begin() nop()"})));
  }
  TempDir dir, plain;
};

TEST_F(HeadlessConsent, AScreenshotAloneAnswersNoAndShowsTheSet) {
  HeadlessLink asking({}, dir.File("asked.png"));
  const ProgramResult r = RunHeadless(asking, {dir.File("FK.CNF")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("ECHO HI"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Used Cells"), std::string::npos) << "the run ended the ordinary way";
  ASSERT_TRUE(asking.ScreenshotWritten());

  HeadlessLink quiet({}, plain.File("plain.png"));
  ASSERT_EQ(RunHeadless(quiet, {plain.File("FK.CNF")}).status, 0);
  RgbImage asked, shown;
  ASSERT_TRUE(ReadPng(dir.File("asked.png"), asked));
  ASSERT_TRUE(ReadPng(plain.File("plain.png"), shown));
  ASSERT_EQ(asked.width, shown.width);
  ASSERT_EQ(asked.height, shown.height);
  // The menu put the pointer on its first row, a pixel right of the screen's centre, where the
  // pointer was: only the cursor may differ.
  auto nearPointer = [](int x, int y) { return x >= kPointerX - 2 && x < kPointerX + 20 && y >= kPointerY - 2 && y < kPointerY + 20; };
  int differences = 0;
  for (int y = 0; y < shown.height; ++y)
    for (int x = 0; x < shown.width; ++x) differences += !nearPointer(x, y) && asked.At(x, y) != shown.At(x, y);
  EXPECT_EQ(differences, 0) << "the screenshot shows the set, not the question";
}

TEST_F(HeadlessConsent, AScriptStartsAtTheQuestionAndCanAnswerIt) {
  HeadlessLink link(Steps("move 0 32\nclick left\nwait 200ms\n"), "");
  const ProgramResult r = RunHeadless(link, {dir.File("FK.CNF")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("ECHO HI\n"), std::string::npos) << r.out;
}

}  // namespace

namespace {

// The question is seen and answered wherever it comes: over the set once it is drawn (BEGIN), on
// the PC-98's text screen while the set is laid out and not yet drawn (INITIALIZE), by the mouse
// or the keys of a headless script.
TEST(SeenConsent, TheQuestionIsShownWhereTheUserLooksAndAnswersToMouseAndKeys) {
  struct Case {
    const char* event;
    const char* script;
    bool runs;
  };
  const Case cases[] = {
      {"initialize", "move 0 32\nclick left\nwait 200ms\n", true},
      {"initialize", "key down\nkey down\nkey enter\nwait 200ms\n", true},
      {"initialize", "move 0 48\nclick left\nwait 200ms\n", false},
      {"initialize", "key esc\nwait 200ms\n", false},
      {"begin", "key down\nkey down\nkey enter\nwait 200ms\n", true},
      {"begin", "key down\nkey down\nkey down\nkey enter\nwait 200ms\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.event) + ": " + c.script);
    ResetProgram({});
    TempDir dir;
    ASSERT_TRUE(kw::WriteSet(dir.path(), ScriptSet({std::string(c.event) + "() shell(\"ECHO HI\")"})));
    HeadlessLink link(Steps(c.script), "");
    const ProgramResult r = RunHeadless(link, {dir.File("FK.CNF")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("ECHO HI\n") != std::string::npos, c.runs) << r.out;
  }
}

// What a screenshot taken while INITIALIZE asks shows: the PC-98's own screen with the question's
// box in its middle, not the board's black picture; the set comes afterwards.
TEST(SeenConsent, AQuestionInInitializeIsOnTheTextScreen) {
  TempDir dir;
  ASSERT_TRUE(kw::WriteSet(dir.path(), ScriptSet({"initialize() shell(\"ECHO HI\")"})));
  HeadlessLink link(Steps("wait 100\nscreenshot " + dir.File("asked.png") + "\nclick right\nwait 200ms\nscreenshot " +
                          dir.File("after.png") + "\n"),
                    "");
  const ProgramResult r = RunHeadless(link, {dir.File("FK.CNF")});
  EXPECT_EQ(r.status, 0) << r.err;
  RgbImage asked, after;
  ASSERT_TRUE(ReadPng(dir.File("asked.png"), asked));
  ASSERT_TRUE(ReadPng(dir.File("after.png"), after));
  EXPECT_EQ(asked.height, 400) << "the PC-98's own screen";
  int white = 0;
  for (int y = 160; y < 240; ++y)
    for (int x = 200; x < 440; ++x) white += asked.At(x, y) == std::array<uint8_t, 3>{255, 255, 255};
  EXPECT_GT(white, 240 * 80 / 2) << "the question's box in the middle";
  EXPECT_EQ(after.height, 480) << "the set's picture on the board again";
}

}  // namespace
