// The stand-in's command interpreter and EXEC: batch files line by line, internal commands, and
// programs started with an argument vector — no host shell ever sees a word of a line.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "kisswriter/kiss_writer.h"
#include "pc98/programs/dos_exec.h"
#include "support/program_harness.h"

namespace {

namespace fs = std::filesystem;

// A fresh machine in a fresh current directory, with PATH leading to the host's own programs.
struct InterpreterRun {
  InterpreterRun() : machine(FreshMachine()) {
    fs::current_path(dir.path());
    machine.process.environment["PATH"] = "/usr/bin;/bin";
  }
  std::string Out() const { return machine.console.Output(1); }

  TempDir dir;
  Machine& machine;
};

TEST(CommandInterpreter, RunsABatchFileLineByLine) {
  InterpreterRun run;
  fs::create_directory(run.dir.File("sub"));
  ASSERT_TRUE(kisswriter::WriteText(run.dir.File("PANIC.BAT"),
                                    "@echo off\r\nrem nothing happens here\r\necho one two\r\ncd sub\r\n"
                                    "touch made\r\nset X=1\r\nPAUSE\r\necho.\r\necho after\r\n"));
  run.machine.console.PushKey('x');
  EXPECT_EQ(DosSystem("panic.bat"), 0);
  EXPECT_EQ(run.Out(),
            "one two\nSET is not a command of this interpreter; skipped\n"
            "Press any key to continue . . .\n\nafter\n");
  EXPECT_TRUE(fs::exists(run.dir.File("sub/made")));
  EXPECT_FALSE(run.machine.console.KeyWaiting());
}

TEST(CommandInterpreter, EchoesLinesUntilEchoIsOffAndHidesThoseWithAnAt) {
  InterpreterRun run;
  ASSERT_TRUE(kisswriter::WriteText(run.dir.File("E.BAT"), "echo hi\n@echo hidden\necho off\necho quiet\n"));
  DosSystem("E.BAT");
  std::string prompt = run.dir.path() + ">";
  EXPECT_EQ(run.Out(), prompt + "echo hi\nhi\nhidden\n" + prompt + "echo off\nquiet\n");
}

TEST(CommandInterpreter, EachInterpreterStartsWithEchoOn) {
  InterpreterRun run;
  ASSERT_TRUE(kisswriter::WriteText(run.dir.File("E.BAT"), "echo\n"));
  DosSystem("echo off");
  DosSystem("E.BAT");
  EXPECT_EQ(run.Out(), run.dir.path() + ">echo\nECHO is on\n");
}

TEST(CommandInterpreter, ABatchFileStartedFromABatchFileEndsTheFirst) {
  InterpreterRun run;
  ASSERT_TRUE(kisswriter::WriteText(run.dir.File("A.BAT"), "@echo off\necho a\nB\necho never\n"));
  ASSERT_TRUE(kisswriter::WriteText(run.dir.File("B.BAT"), "@echo b\n"));
  DosSystem("A.BAT");
  EXPECT_EQ(run.Out(), "a\nb\n");
}

TEST(CommandInterpreter, ReportsWhatItCannotRun) {
  InterpreterRun run;
  EXPECT_EQ(DosSystem("NOSUCH.EXE /x"), 1);
  EXPECT_EQ(DosSystem("echo a > b"), 1);
  EXPECT_EQ(run.Out(), "Bad command or file name\nPipes and redirection are not supported here; skipped: echo a > b\n");
  EXPECT_FALSE(fs::exists(run.dir.File("b")));
}

TEST(CommandInterpreter, ReturnsTheProgramsExitStatus) {
  InterpreterRun run;
  EXPECT_EQ(DosSystem("false"), 1);
  EXPECT_EQ(DosSystem("true"), 0);
}

// Words that a shell would run, expand or split: here they are words and nothing more.
TEST(CommandInterpreter, NoShellEverSeesALine) {
  InterpreterRun run;
  for (const char* line : {"echo a;touch x", "$(touch x)", "`touch x`", "touch a;touch", "touch $(touch x)",
                           "touch 'q' \"r\" *"}) {
    DosSystem(line);
  }
  std::set<std::string> made;
  for (const auto& e : fs::directory_iterator(run.dir.path())) made.insert(e.path().filename().string());
  EXPECT_EQ(made, (std::set<std::string>{"a;touch", "$(touch", "x)", "'q'", "\"r\"", "*"}));
  EXPECT_NE(run.Out().find("a;touch x\n"), std::string::npos) << run.Out();
}

TEST(CommandInterpreter, AFileTheHostCannotExecuteIsNotHandedToAShell) {
  InterpreterRun run;
  // No "#!" line: a shell would run it, an exec refuses it.
  ASSERT_TRUE(kisswriter::WriteText(run.dir.File("script"), "touch ran\n"));
  chmod(run.dir.File("script").c_str(), 0755);
  EXPECT_EQ(DosExec("script", {"script"}), -1);
  EXPECT_EQ(DosSystem("script"), 1);
  EXPECT_NE(run.Out().find("Cannot execute script"), std::string::npos) << run.Out();
  EXPECT_FALSE(fs::exists(run.dir.File("ran")));
}

TEST(CommandInterpreter, WithoutALineReadsCommandsFromTheKeyboardUntilExit) {
  InterpreterRun run;
  for (char c : std::string("echx\bo hi\rexit\r")) run.machine.console.PushKey(static_cast<uint8_t>(c));
  EXPECT_EQ(DosExec("Z:\\COMMAND.COM", {"Z:\\COMMAND.COM"}), 0);
  std::string prompt = run.dir.path() + ">";
  EXPECT_EQ(run.Out(), prompt + "echx\b \bo hi\nhi\n" + prompt + "exit\n");
}

TEST(DosExec, GivesHostProgramsHostPathsAndTheDosEnvironment) {
  InterpreterRun run;
  fs::create_directory(run.dir.File("Sub"));
  run.machine.process.environment["TMP"] = run.dir.path() + "\\Sub";
  ASSERT_TRUE(kisswriter::WriteText(run.dir.File("show"), "#!/bin/sh\necho \"$1|$TMP|$PATH\" > out.txt\n"));
  chmod(run.dir.File("show").c_str(), 0755);
  EXPECT_EQ(DosExec("show", {"show", "SUB\\FILE.CEL"}), 0);
  EXPECT_EQ(ReadWholeFile(run.dir.File("out.txt")), "Sub/FILE.CEL|" + run.dir.path() + "/Sub|/usr/bin:/bin\n");
}

TEST(DosExec, AHostProgramDoesNotInheritTheIgnoredFileSizeSignal) {
  InterpreterRun run;
  // As the front-end has it, so that its own writes past a file-size limit fail instead.
  std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_TRUE(kisswriter::WriteText(run.dir.File("show"), "#!/bin/sh\nexec grep SigIgn /proc/self/status > out.txt\n"));
  chmod(run.dir.File("show").c_str(), 0755);
  ASSERT_EQ(DosExec("show", {"show"}), 0);
  const std::string line = ReadWholeFile(run.dir.File("out.txt"));
  ASSERT_EQ(line.rfind("SigIgn:", 0), 0u) << line;
  const unsigned long long ignored = std::stoull(line.substr(7), nullptr, 16);
  EXPECT_EQ(ignored >> (SIGXFSZ - 1) & 1, 0u) << line;
  std::signal(SIGXFSZ, SIG_DFL);
}

TEST(DosExec, ABatchFileOrAMissingProgramDoesNotStart) {
  InterpreterRun run;
  ASSERT_TRUE(kisswriter::WriteText(run.dir.File("X.BAT"), "echo x\n"));
  EXPECT_EQ(DosExec("X.BAT", {"X.BAT"}), -1);
  EXPECT_EQ(DosExec("NOWHERE.EXE", {"NOWHERE.EXE"}), -1);
  EXPECT_EQ(run.Out(), "");
}

}  // namespace
