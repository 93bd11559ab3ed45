// Running other programs through the viewer's one runner: the search in the set's folder, the
// arguments a program gets, the machine as the viewer leaves it for the program and takes it back,
// the messages, and command lines from a set that must never reach a shell.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "fkiss/fkiss_fixture.h"
#include "fkiss/fkiss_tables.h"
#include "pc98/core/sjis.h"
#include "popup/external_command.h"
#include "ems/work_buffers.h"
#include "startup/int6_guard.h"
#include "support/window_watch.h"
#include "menubar/menu_bar.h"
#include "viewer/menu_commands.h"
#include "viewer/viewer_loop.h"
#include "tick/timer_hook.h"
#include "viewer/save_menu.h"

namespace {

using namespace fkiss_fixture;

constexpr uint8_t kKeySpace = ' ';

// What the machine looks like to a program the runner starts: its vectors, whether the timer's
// line is masked, what the monitor shows, the buffers the viewer holds and the current folder.
struct MachineView {
  FarPtr timer, mouse, mouseService, invalidOpcode;
  bool timerMasked = false, showsBoard = false;
  uint16_t buffers = 0;
  std::string folder;
  int pictureHeight = 0;  // 400 for the PC-98's own picture, the mode's height for the board's
  std::string screenText;  // the text screen's rows, one-byte characters only
};

std::string CurrentFolder() {
  char path[PATH_MAX];
  return getcwd(path, sizeof path) ? path : "";
}

MachineView Look() {
  Interrupts& in = TheMachine().interrupts;
  std::string text;
  for (int row = 0; row < TextScreen::kRows; ++row) {
    for (int column = 0; column < TextScreen::kColumns; ++column) {
      const uint16_t code = TheMachine().textScreen.Code(column, row);
      text += code < 0x80 ? static_cast<char>(code) : '?';
    }
    text += '\n';
  }
  return {in.GetVector(0x08), in.GetVector(0x15), in.GetVector(0x33), in.GetVector(0x06),
          (in.controllers.Mask() & 1) != 0, TheMachine().board->ShowsBoard(), WorkBufferCount, CurrentFolder(),
          CaptureMonitor().height, text};
}

// The front-end's view of each host program DOS starts, taken as it starts.
class ProgramWatch : public HostLink {
 public:
  void OnYield(Machine&) override {}
  void OnHostProgram(Machine&) override { seen.push_back(Look()); }
  std::vector<MachineView> seen;
};

std::string RealPath(const std::string& path) {
  char real[PATH_MAX];
  return realpath(path.c_str(), real) ? real : path;
}

class ExternalCommand : public FkissTest {
 public:
  // A set with FKiSS, so that the timer hook is in, loaded as start-up loads it; the viewer's
  // hooks as RunViewer has them before its loop. The programs these tests run lie in the set's
  // folder, so they run with /x, the user's consent, unless a test asks otherwise.
  void LoadSet(uint16_t flags = kViewerFlagsAtStart | kFlagCommentCommands) {
    ASSERT_NO_FATAL_FAILURE(Load({"begin()"}, flags));
    Int6GuardInstall();
    DosAtExit(Int6GuardRemove);
    TimerRun();
    TheMachine().host = &watch;
    folder = RealPath(dir.path());
  }
  void TearDown() override {
    TheMachine().host = nullptr;
    Int6GuardRemove();
  }

  // A host program in the set's folder: a shell script of the test's own.
  void Program(const std::string& name, const std::string& body, bool executable = true) const {
    dir.Write(name, "#!/bin/sh\n" + body);
    chmod(dir.File(name).c_str(), executable ? 0755 : 0644);
  }
  // A program that writes the folder it runs in and then its arguments, one a line, to out.txt.
  void RecordingProgram(const std::string& name = "record") const {
    Program(name, "pwd > '" + dir.File("out.txt") + "'\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" +
                      dir.File("out.txt") + "'\n");
  }
  std::vector<std::string> Recorded() const {
    std::vector<std::string> lines;
    std::string text = ReadWholeFile(dir.File("out.txt")), line;
    for (char c : text) {
      if (c == '\n') lines.push_back(line), line.clear();
      else line += c;
    }
    return lines;
  }

  // The runner with a window watch, ESC closing a window that opens.
  int RunReporting(const char* commandLine, int keepPicture = 1) {
    window = std::make_unique<WindowWatch>();
    script.After(50, [this] { window->SnapshotAfter(0); }).Key(50, kKeyEsc).Play();
    return RunExternalCommand(CnfDirectory, commandLine, keepPicture, 1, 1);
  }
  bool WindowShows(const std::string& utf8) {
    if (window->Snapshots().size() != 1) return false;
    const WindowSnapshot& w = window->Snapshots()[0];
    return ShowsText(w, w.x1 + 2, w.y1 + 2, Utf8ToSjis(utf8)) == "";
  }

  ProgramWatch watch;
  std::string folder;
  std::unique_ptr<WindowWatch> window;
};

// The machine as DOS had it before the viewer hooked it: the viewer's hooks taken out and put
// in again.
MachineView DosView() {
  TimerHookRemove();
  MouseRemove();
  Int6GuardRemove();
  const MachineView dos = Look();
  Int6GuardInstall();
  MouseReinstall();
  TimerHookInstall();
  TimerRun();
  return dos;
}

void ExpectGivenBackAndTakenAgain(ExternalCommand& test, int keepPicture) {
  const std::string before = CurrentFolder();
  const MachineView dos = DosView();
  const MachineView viewer = Look();
  ASSERT_FALSE(viewer.timerMasked);
  ASSERT_GT(viewer.buffers, 0);
  ASSERT_NE(viewer.timer, dos.timer) << "the timer hook is in";
  ASSERT_NE(viewer.mouse, dos.mouse);
  ASSERT_NE(viewer.invalidOpcode, dos.invalidOpcode);

  RunExternalCommand(CnfDirectory, "record", keepPicture, 1, 0);

  ASSERT_EQ(test.watch.seen.size(), 1u);
  const MachineView& program = test.watch.seen[0];
  EXPECT_EQ(program.timer, dos.timer);
  EXPECT_TRUE(program.timerMasked);
  EXPECT_EQ(program.mouse, dos.mouse);
  EXPECT_EQ(program.mouseService, dos.mouseService);
  EXPECT_EQ(program.invalidOpcode, dos.invalidOpcode);
  EXPECT_EQ(program.showsBoard, keepPicture == 1);
  EXPECT_EQ(program.pictureHeight, keepPicture == 1 ? 480 : 400);
  EXPECT_EQ(program.buffers, 0);
  EXPECT_EQ(RealPath(program.folder), test.folder);

  const MachineView back = Look();
  EXPECT_NE(back.timer, dos.timer);
  EXPECT_FALSE(back.timerMasked);
  EXPECT_NE(back.mouse, dos.mouse);
  EXPECT_NE(back.mouseService, dos.mouseService);
  EXPECT_NE(back.invalidOpcode, dos.invalidOpcode);
  EXPECT_TRUE(back.showsBoard);
  EXPECT_EQ(back.buffers, viewer.buffers);
  EXPECT_EQ(CurrentFolder(), before);
  // The tick count starts again from zero, and the hooks work: ticks come in, the mouse moves.
  EXPECT_EQ(TickCounter, 0) << "the time outside fires no alarms";
  int16_t x0, y0, x1, y1;
  MouseGetPos(x0, y0);
  TheMachine().busMouse.MoveMouse(8, 0);
  for (int i = 0; i < 200; ++i) MachineYield();
  MouseGetPos(x1, y1);
  EXPECT_GT(TickCounter, 0);
  EXPECT_GT(x1, x0);
}

TEST_F(ExternalCommand, TheViewersHooksAreGivenBackForTheProgramAndTakenAgain) {
  ASSERT_NO_FATAL_FAILURE(LoadSet());
  RecordingProgram();
  ExpectGivenBackAndTakenAgain(*this, 0);
}

TEST_F(ExternalCommand, KeepingThePictureLeavesTheSetOnTheMonitor) {
  ASSERT_NO_FATAL_FAILURE(LoadSet());
  RecordingProgram();
  ExpectGivenBackAndTakenAgain(*this, 1);
}

TEST_F(ExternalCommand, AProgramGetsItsPathAndAtMostEighteenWords) {
  ASSERT_NO_FATAL_FAILURE(LoadSet());
  RecordingProgram();
  std::string line = "record";
  std::vector<std::string> words;
  for (int i = 1; i <= 24; ++i) {
    words.push_back("w" + std::to_string(i));
    line += (i == 5 ? "   " : " ") + words.back();
  }
  const int stop = RunExternalCommand(CnfDirectory, line.c_str(), 1, 1, 0);
  const std::vector<std::string> recorded = Recorded();
  ASSERT_EQ(recorded.size(), 19u);
  EXPECT_EQ(std::vector<std::string>(recorded.begin() + 1, recorded.end()),
            std::vector<std::string>(words.begin(), words.begin() + 18));
  EXPECT_EQ(line.substr(stop), "w19 w20 w21 w22 w23 w24") << "the splitting stops at the first word dropped";

  EXPECT_EQ(RunExternalCommand(CnfDirectory, "record a  b", 1, 1, 0), 11) << "the line's length";
  EXPECT_EQ(Recorded(), (std::vector<std::string>{folder, "a", "b"}));
}

// What a program's end shows: nothing when it ran, whatever its status, and a message when it
// could not start or was not there.
struct ReportCase {
  const char* name;
  const char* body;  // the program "prog", or null for none
  bool executable;
  const char* commandLine;
  const char* message;  // null: no window
};

TEST_F(ExternalCommand, ItsEndIsReportedOnlyWhenItDidNotRun) {
  const ReportCase cases[] = {
      {"a status of 2 shows nothing", "exit 2\n", true, "prog", nullptr},
      {"a file the host cannot run", "exit 0\n", false, "prog", "外部コマンドの実行に失敗しました"},
      {"a program nowhere", nullptr, true, "nowhere.exe x", "NOWHERE.EXE が見つかりません！"},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(LoadSet());
    if (c.body) Program("prog", c.body, c.executable);
    RunReporting(c.commandLine);
    if (c.message) {
      EXPECT_EQ(window->WindowsOpened(), 1);
      EXPECT_TRUE(WindowShows(c.message));
    } else {
      EXPECT_EQ(window->WindowsOpened(), 0);
    }
    EXPECT_EQ(TheMachine().console.Output(1).find("prog"), std::string::npos);
    TheMachine().host = nullptr;
    TimerHookRemove();
    unlink(dir.File("prog").c_str());
  }
}

TEST_F(ExternalCommand, AWordFromTheSetReachesTheProgramAsItIsAndNoShellSeesIt) {
  const char* const words[] = {"a;touch x", "$(touch x)", "`touch x`", "|", "&&", ">x", "x|touch x", "&"};
  ASSERT_NO_FATAL_FAILURE(LoadSet());
  RecordingProgram();
  const std::string before = CurrentFolder();
  for (const char* word : words) {
    SCOPED_TRACE(word);
    // As arguments: each part of the word is an argument of its own, as written.
    std::string line = std::string("record ") + word;
    RunExternalCommand(CnfDirectory, line.c_str(), 1, 1, 0);
    std::vector<std::string> expected{folder};
    std::string part;
    for (const char* p = word;; ++p) {
      if (*p == ' ' || !*p) {
        if (!part.empty()) expected.push_back(part), part.clear();
        if (!*p) break;
      } else {
        part += *p;
      }
    }
    EXPECT_EQ(Recorded(), expected);
    // As the program, and as a batch line.
    RunExternalCommand(CnfDirectory, word, 0, 1, 0);
    RunExternalCommand(CnfDirectory, (std::string(word) + ".bat").c_str(), 0, 1, 0);
    EXPECT_NE(access(dir.File("x").c_str(), F_OK), 0) << "nothing is created in the set's folder";
    EXPECT_NE(access((before + "/x").c_str(), F_OK), 0) << "nor where the viewer runs";
  }
}

class PanicKey : public ExternalCommand {
 protected:
  // The space bar in the viewer, then ESC for a window that opens, then ESC to end the viewer.
  void PressSpace(bool opensWindow, bool answerNo = false) {
    window = std::make_unique<WindowWatch>();
    script.Key(50, kKeySpace);
    if (answerNo) script.Buttons(100, false, true).Buttons(50, false, false);
    script.After(100, [this] { window->SnapshotAfter(0); });
    if (opensWindow) script.Key(50, kKeyEsc);
    script.Key(100, kKeyEsc).Play();
    ASSERT_NO_THROW(RunViewer());
    ASSERT_TRUE(script.Done());
  }
  void PanicBatch() const {
    RecordingProgram("probe");
    dir.Write("PANIC.BAT", "@echo off\r\necho shown-on-the-pc98\r\nprobe from-the-batch\r\n");
  }
};

TEST_F(PanicKey, ThePanicBatchRunsInTheSetsFolderAndTheOldFolderComesBack) {
  ASSERT_NO_FATAL_FAILURE(LoadSet(kViewerFlagsAtStart | kFlagCommentCommands));
  PanicBatch();
  const std::string before = CurrentFolder();
  ASSERT_NE(before, folder);
  PressSpace(false);
  EXPECT_EQ(Recorded(), (std::vector<std::string>{folder, "from-the-batch"}));
  ASSERT_EQ(watch.seen.size(), 1u);
  EXPECT_FALSE(watch.seen[0].showsBoard) << "the PC-98's own screen while it runs";
  EXPECT_EQ(watch.seen[0].pictureHeight, 400);
  EXPECT_NE(watch.seen[0].screenText.find("shown-on-the-pc98"), std::string::npos) << watch.seen[0].screenText;
  EXPECT_NE(TheMachine().console.Output(1).find("shown-on-the-pc98\n"), std::string::npos) << "and on the terminal";
  EXPECT_EQ(CurrentFolder(), before);
  EXPECT_EQ(window->WindowsOpened(), 0);
}

TEST_F(PanicKey, ASetsOwnPanicBatchAsksFirst) {
  ASSERT_NO_FATAL_FAILURE(LoadSet(kViewerFlagsAtStart));
  PanicBatch();
  PressSpace(false, true);
  EXPECT_NE(access(dir.File("out.txt").c_str(), F_OK), 0) << "refused: nothing ran";
  EXPECT_TRUE(watch.seen.empty());
}

TEST_F(PanicKey, NoPanicBatchIsReported) {
  ASSERT_NO_FATAL_FAILURE(LoadSet());
  PressSpace(true);
  EXPECT_EQ(window->WindowsOpened(), 1);
  EXPECT_TRUE(WindowShows("PANIC.BAT が見つかりません！"));
}

TEST_F(ExternalCommand, TheSetsShellCommandRunsOnlyWithConsent) {
  for (bool consent : {false, true}) {
    SCOPED_TRACE(consent);
    ForgetCommandConsent();
    ASSERT_NO_FATAL_FAILURE(Load({"begin() timer(1,50)", "alarm(1) shell(\"record from-the-set\")"},
                                 consent ? kViewerFlagsAtStart | kFlagCommentCommands : kViewerFlagsAtStart));
    folder = RealPath(dir.path());
    RecordingProgram();
    // Without /x the question comes: the right button refuses.
    if (!consent) script.Buttons(150, false, true).Buttons(50, false, false);
    script.Key(300, kKeyEsc).Play();
    ASSERT_NO_THROW(RunViewer());
    if (consent) {
      EXPECT_EQ(Recorded(), (std::vector<std::string>{folder, "from-the-set"}));
    } else {
      EXPECT_NE(access(dir.File("out.txt").c_str(), F_OK), 0);
    }
    script = InputScript();
  }
}

}  // namespace

namespace {

// The Save menu's Shell item: the user's own shell on the terminal, or a message without one.
class ShellItem : public ExternalCommand {
 protected:
  // The menu as the viewer opens it, its third item chosen with the pointer.
  void ChooseShell() {
    window = std::make_unique<WindowWatch>();
    script.Move(50, 0, 2 * 16).Buttons(50, true, false).Buttons(50, false, false);
    script.After(100, [this] { window->SnapshotAfter(0); }).Key(50, kKeyEsc).Play();
    EXPECT_EQ(SaveMenu(), kSaveShell);
  }
};

TEST_F(ShellItem, WithoutATerminalAWindowSaysSo) {
  ASSERT_NO_FATAL_FAILURE(LoadSet());
  if (isatty(STDIN_FILENO)) GTEST_SKIP() << "standard input is a terminal here";
  TheMachine().process.environment["SHELL"] = dir.File("shell");
  RecordingProgram("shell");
  ChooseShell();
  EXPECT_TRUE(watch.seen.empty());
  EXPECT_EQ(window->WindowsOpened(), 2) << "the menu, then the message";
  EXPECT_TRUE(WindowShows("端末がないので、シェルを起動できません"));
}

TEST_F(ShellItem, OnATerminalTheUsersShellRunsWhereTheUserIs) {
  ASSERT_NO_FATAL_FAILURE(LoadSet());
  // A pseudo-terminal as standard input, as when modavu is started from a terminal.
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  const int savedInput = dup(STDIN_FILENO);
  dup2(terminal, STDIN_FILENO);
  TheMachine().process.environment["SHELL"] = dir.File("shell");
  RecordingProgram("shell");
  const std::string before = CurrentFolder();
  ChooseShell();
  dup2(savedInput, STDIN_FILENO);
  close(savedInput), close(terminal), close(master);
  ASSERT_EQ(watch.seen.size(), 1u);
  EXPECT_FALSE(watch.seen[0].showsBoard) << "the PC-98's own screen while the shell runs";
  EXPECT_EQ(Recorded(), (std::vector<std::string>{RealPath(before)})) << "no arguments, the user's folder";
  EXPECT_EQ(window->WindowsOpened(), 1) << "the menu alone";
}

}  // namespace

namespace {

// A program that leaves memory taken (a resident program, say) so that the viewer's buffers no
// longer fit when it ends.
class HeapEater : public HostLink {
 public:
  void OnYield(Machine&) override {}
  void OnHostProgram(Machine& m) override {
    while (!m.heap.Allocate(4096).IsNull()) {
    }
    dos = Look();
  }
  MachineView dos;
};

TEST_F(ExternalCommand, WithoutItsBuffersAfterwardsTheProgramEndsHavingGivenEverythingBack) {
  ASSERT_NO_FATAL_FAILURE(LoadSet());
  RecordingProgram();
  HeapEater eater;
  TheMachine().host = &eater;
  const uint16_t handles = TheMachine().ems->HandleCount();
  try {
    RunExternalCommand(CnfDirectory, "record", 0, 1, 0);
    FAIL() << "the viewer went on without buffers";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status, 1);
  }
  EXPECT_NE(TheMachine().console.Output(2).find("Failed in allocating a buffer"), std::string::npos);
  const MachineView end = Look();
  EXPECT_FALSE(end.showsBoard) << "the PC-98's screen for the message";
  EXPECT_EQ(end.mouse, eater.dos.mouse);
  EXPECT_EQ(end.timer, eater.dos.timer) << "the exit actions gave the timer back";
  EXPECT_EQ(end.invalidOpcode, eater.dos.invalidOpcode);
  EXPECT_TRUE(end.timerMasked);
  EXPECT_EQ(TheMachine().ems->HandleCount(), handles - 1) << "the pixel store is given back";
}

}  // namespace

namespace {

TEST_F(ExternalCommand, TheExternalPlayerPlaysTheSetsSoundWithTheSetOnTheMonitor) {
  ASSERT_NO_FATAL_FAILURE(Load({"begin() sound(\"DRIP.AU\")"}, kViewerFlagsAtStart | kFlagCommentCommands));
  folder = RealPath(dir.path());
  std::snprintf(PcmPlayerCommand, sizeof PcmPlayerCommand, "player -q");
  RecordingProgram("player");
  TheMachine().host = &watch;
  script.Key(200, kKeyEsc).Play();
  ASSERT_NO_THROW(RunViewer());
  EXPECT_EQ(Recorded(), (std::vector<std::string>{folder, "-q", "DRIP.AU"}));
  ASSERT_EQ(watch.seen.size(), 1u);
  EXPECT_TRUE(watch.seen[0].showsBoard);
}

}  // namespace

namespace {

// Watches two ports on their way to their devices: the master controller's mask (the timer's
// line) and the bus mouse's control port. Each write is seen with the machine around it.
class PortSpy : public IoDevice {
 public:
  struct Seen {
    std::string what;
    bool showsBoard;
    uint16_t buffers;
    FarPtr invalidOpcode;
    std::string folder;
    size_t programsRun;
  };

  explicit PortSpy(const ProgramWatch& watch) : watch_(watch) {
    Machine& m = TheMachine();
    m.ports.Map(kMaskPort, this, kMask);
    m.ports.Map(BusMouse::kControlAddress, this, kMouse);
  }
  ~PortSpy() override {
    Machine& m = TheMachine();
    m.ports.Map(kMaskPort, &m.interrupts.controllers, InterruptControllers::kMasterMask);
    m.ports.Map(BusMouse::kControlAddress, &m.busMouse, BusMouse::kControl);
  }

  uint8_t In(uint16_t offset) override {
    return offset == kMask ? TheMachine().interrupts.controllers.In(InterruptControllers::kMasterMask)
                           : TheMachine().busMouse.In(BusMouse::kControl);
  }
  void Out(uint16_t offset, uint8_t value) override {
    Machine& m = TheMachine();
    std::string what;
    if (offset == kMask) {
      const bool wasMasked = m.interrupts.controllers.Mask() & 1;
      m.interrupts.controllers.Out(InterruptControllers::kMasterMask, value);
      if (wasMasked != ((value & 1) != 0)) what = value & 1 ? "timer masked" : "timer unmasked";
    } else {
      m.busMouse.Out(BusMouse::kControl, value);
      what = "mouse control";
    }
    // A run of writes of one kind is one step; the mouse's stop and its start lie on either side
    // of the program.
    const size_t programs = watch_.seen.size();
    if (what.empty() || (!seen.empty() && seen.back().what == what && seen.back().programsRun == programs)) return;
    seen.push_back(
        {what, m.board->ShowsBoard(), WorkBufferCount, m.interrupts.GetVector(0x06), CurrentFolder(), programs});
  }

  std::vector<Seen> seen;

 private:
  static constexpr uint16_t kMaskPort = 0x02, kMask = 0, kMouse = 1;
  const ProgramWatch& watch_;
};

TEST_F(ExternalCommand, WhatTheViewerHoldsGoesBackInOrderAndReturnsInReverse) {
  ASSERT_NO_FATAL_FAILURE(LoadSet());
  RecordingProgram();
  const std::string before = RealPath(CurrentFolder());
  const MachineView dos = DosView();
  std::vector<PortSpy::Seen> seen;
  {
    PortSpy spy(watch);
    RunExternalCommand(CnfDirectory, "record", 0, 1, 0);
    seen = spy.seen;
  }
  std::vector<std::string> steps;
  for (const PortSpy::Seen& s : seen) steps.push_back(s.what);
  ASSERT_EQ(seen.size(), 4u) << ::testing::PrintToString(steps);
  EXPECT_EQ(steps, (std::vector<std::string>{"timer masked", "mouse control", "mouse control", "timer unmasked"}));
  EXPECT_EQ(seen[1].programsRun, 0u);
  EXPECT_EQ(seen[2].programsRun, 1u);
  // The timer goes first, with the buffers still held and the folder not yet changed; the mouse
  // after both, before vector 6 and the monitor.
  EXPECT_GT(seen[0].buffers, 0);
  EXPECT_EQ(RealPath(seen[0].folder), before);
  EXPECT_EQ(seen[1].buffers, 0);
  EXPECT_EQ(RealPath(seen[1].folder), folder);
  EXPECT_NE(seen[1].invalidOpcode, dos.invalidOpcode);
  EXPECT_TRUE(seen[1].showsBoard);
  // Coming back, the monitor and vector 6 come before the mouse, the folder and the buffers after
  // it, and the timer last.
  EXPECT_TRUE(seen[2].showsBoard);
  EXPECT_NE(seen[2].invalidOpcode, dos.invalidOpcode);
  EXPECT_EQ(RealPath(seen[2].folder), folder);
  EXPECT_EQ(seen[2].buffers, 0);
  EXPECT_EQ(RealPath(seen[3].folder), before);
  EXPECT_GT(seen[3].buffers, 0);
  ASSERT_EQ(watch.seen.size(), 1u);
  EXPECT_FALSE(watch.seen[0].showsBoard);
}

}  // namespace

namespace {

// An executable shell script at path that leaves the file `mark` when it runs.
void MarkingProgram(const std::string& path, const std::string& mark) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fprintf(f, "#!/bin/sh\n: > '%s'\n", mark.c_str());
  std::fclose(f);
  chmod(path.c_str(), 0755);
}

// Run from the set's parent folder (modavu pop/FK.CNF): the configuration's folder is named from
// where the viewer runs, and each caller's program found there starts after the change into it.
TEST_F(ExternalCommand, AProgramOfASetFolderNamedFromItsParentStarts) {
  struct Caller {
    const char* name;
    std::function<void()> run;
    const char* argument;  // what the program was given
  };
  const Caller callers[] = {
      {"a comment command", [] { RunExternalCommand(CnfDirectory, "record x", 1, 1, 1); }, "x"},
      {"the panic batch", [] { RunExternalCommand(CnfDirectory, "panic.bat", 0, 1, 1); }, "from-the-batch"},
      {"the editor", [] { EditCnf(); }, "./FK.CNF"},
  };
  ASSERT_NO_FATAL_FAILURE(LoadSet());
  RecordingProgram();
  dir.Write("PANIC.BAT", "@record from-the-batch\r\n");
  std::snprintf(EditorCommand, sizeof EditorCommand, "record");
  const std::string before = CurrentFolder();
  const std::string parent = folder.substr(0, folder.rfind('/'));
  ASSERT_EQ(chdir(parent.c_str()), 0);
  std::snprintf(CnfDirectory, kCnfDirectorySize, "%s/", folder.substr(parent.size() + 1).c_str());
  for (const Caller& c : callers) {
    SCOPED_TRACE(c.name);
    unlink(dir.File("out.txt").c_str());
    window = std::make_unique<WindowWatch>();
    script = InputScript();
    script.After(50, [this] { window->SnapshotAfter(0); }).Key(50, kKeyEsc).Play();
    c.run();
    EXPECT_EQ(Recorded(), (std::vector<std::string>{folder, c.argument}));
    EXPECT_EQ(window->WindowsOpened(), 0) << "no failure to report";
    EXPECT_EQ(CurrentFolder(), parent);
  }
  ASSERT_EQ(chdir(before.c_str()), 0);
}

// A program that lies in the set's folder or in the current folder came with the set: whoever
// starts it, it runs only after the question, and then only when the user agrees (the text
// screen's menu: "Run it" is two rows below the pointer, the right button is no). The user's own,
// found along PATH, runs unasked.
TEST_F(ExternalCommand, AProgramThatCameWithTheSetRunsOnlyWhenTheUserAgrees) {
  enum Where { kSetFolder, kSetFolderCurrent, kCurrentFolder, kPathFolder };
  struct Case {
    const char* name;
    const char* caller;  // "space", "/editor=" or "EDITOR"
    const char* file;    // the program's file
    Where where;
    bool asks;
  };
  const Case cases[] = {
      {"the space bar, PANIC in the set's folder, the current one", "space", "PANIC", kSetFolderCurrent, true},
      {"the space bar, PANIC in the current folder", "space", "PANIC", kCurrentFolder, true},
      {"the space bar, PANIC along PATH", "space", "PANIC", kPathFolder, false},
      {"/editor=myed, MYED in the set's folder", "/editor=", "MYED", kSetFolder, true},
      {"EDITOR=nano, nano in the current folder", "EDITOR", "nano", kCurrentFolder, true},
      {"/editor=myed, myed along PATH", "/editor=", "myed", kPathFolder, false},
  };
  TempDir here, path;
  const std::string before = CurrentFolder();
  for (const Case& c : cases) {
    for (bool agrees : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (agrees ? ", agreed" : ", refused"));
      ForgetCommandConsent();
      ASSERT_NO_FATAL_FAILURE(LoadSet(kViewerFlagsAtStart));
      Machine& m = TheMachine();
      m.process.environment["PATH"] = path.path();
      m.process.environment.erase("VISUAL");
      m.process.environment.erase("EDITOR");
      EditorCommand[0] = '\0';
      if (std::string(c.caller) == "/editor=") std::snprintf(EditorCommand, sizeof EditorCommand, "myed");
      if (std::string(c.caller) == "EDITOR") m.process.environment["EDITOR"] = "nano";
      const std::string folderOf = c.where == kSetFolder || c.where == kSetFolderCurrent ? dir.path()
                                   : c.where == kCurrentFolder                        ? here.path()
                                                                                      : path.path();
      const std::string program = folderOf + "/" + c.file;
      ASSERT_NO_FATAL_FAILURE(MarkingProgram(program, dir.File("ran")));
      ASSERT_EQ(chdir((c.where == kSetFolderCurrent ? dir.path() : here.path()).c_str()), 0);
      script = InputScript();
      if (agrees) {
        script.Move(100, 0, 2 * 16).Buttons(50, true, false).Buttons(50, false, false).Play();
      } else {
        script.Buttons(100, false, true).Buttons(50, false, false).Play();
      }
      if (std::string(c.caller) == "space") {
        RunExternalCommand(CnfDirectory, "panic.bat", 0, 1, 0);
      } else {
        EditCnf();
      }
      EXPECT_EQ(access(dir.File("ran").c_str(), F_OK) == 0, agrees || !c.asks);
      ASSERT_EQ(chdir(before.c_str()), 0);
      unlink(program.c_str());
      unlink(dir.File("ran").c_str());
      // The next case's machine is hooked afresh, as a new run's is.
      TheMachine().host = nullptr;
      TimerHookRemove();
      MouseRemove();
    }
  }
}

TEST_F(ExternalCommand, AFolderOfTheProgramsNameInTheSetsFolderIsNoProgram) {
  ASSERT_NO_FATAL_FAILURE(LoadSet(kViewerFlagsAtStart));
  TempDir path;
  TheMachine().process.environment["PATH"] = path.path();
  ASSERT_EQ(mkdir(dir.File("MYED").c_str(), 0755), 0);
  ASSERT_NO_FATAL_FAILURE(MarkingProgram(path.File("myed"), dir.File("ran")));
  std::snprintf(EditorCommand, sizeof EditorCommand, "myed");
  script.Buttons(100, false, true).Buttons(50, false, false).Play();
  EditCnf();
  EXPECT_EQ(access(dir.File("ran").c_str(), F_OK), 0) << "the user's editor along PATH ran, unasked";
}

}  // namespace
