// Starting a new run in the same process: the program's globals and the machine come back to their
// start state, so a run after a reset goes exactly as the first run of a process.
#include <gtest/gtest.h>

#include <cstring>

#include "ems/ems_pager.h"
#include "host/run/program_runner.h"
#include "host/small_set.h"
#include "input/mouse.h"
#include "kisswriter/kiss_writer.h"
#include "set/set_data.h"
#include "startup/options.h"
#include "support/program_harness.h"
#include "viewer/layout.h"

namespace {

namespace kw = kisswriter;

constexpr uint8_t kEsc = 0x1B;

ProgramResult RunFresh(const std::vector<std::string>& args) {
  ResetProgram(Profile{}).console.echo = false;
  TheMachine().console.PushKey(kEsc);
  return RunOnMachine(args);
}

TEST(ProgramReset, ARunAfterAnotherGoesAsTheFirst) {
  TempDir dir;
  ASSERT_TRUE(kw::WriteSet(dir.path(), SmallSet("SMALL.CNF", 640)));
  ASSERT_TRUE(kw::WriteSet(dir.path(), SmallSet("WIDE.CNF", 1000)));
  const ProgramResult first = RunFresh({dir.File("SMALL.CNF")});
  ASSERT_EQ(first.status, 0) << first.err;
  // Options that leave settings behind, and a larger set with its tables and its pixel store.
  const ProgramResult other =
      RunFresh({"/ml=5", "/mm=5", "/ms=5", "/mh=5", "/oxyz", "/w" + dir.path(), "/a1", "/memspeed=20",
                "/editor=vi", "/pcm=play", "/wss=1", "/boardE", dir.File("WIDE.CNF")});
  ASSERT_NE(other.out, first.out);
  const ProgramResult again = RunFresh({dir.File("SMALL.CNF")});
  EXPECT_EQ(again.status, first.status);
  EXPECT_EQ(again.out, first.out);
  EXPECT_EQ(again.err, first.err);
}

TEST(ProgramReset, GlobalsComeBackToTheirStartValues) {
  TempDir dir;
  ASSERT_TRUE(kw::WriteSet(dir.path(), SmallSet("SMALL.CNF", 800)));
  RunFresh({"/ml=5", "/oxyz", "/editor=vi", dir.File("SMALL.CNF")});
  ASSERT_NE(std::string(ArchiverOptions), "mn2");
  ASSERT_NE(EmsHandle, 0);
  ResetProgram(Profile{});
  EXPECT_EQ(SizeClassModes[0], -1);
  EXPECT_STREQ(ArchiverOptions, "mn2");
  EXPECT_STREQ(EditorCommand, "");
  EXPECT_EQ(ViewerFlags, 0);
  EXPECT_EQ(EmsHandle, 0);
  EXPECT_EQ(EmsPagesAllocated, 0);
  EXPECT_EQ(CelTable, nullptr);
  EXPECT_EQ(ObjectTable, nullptr);
  EXPECT_EQ(PlayfieldWidth, 0);
  EXPECT_EQ(ViewLeft, 0);
  EXPECT_EQ(MouseState.hooked, 0);
  EXPECT_EQ(MouseState.installed, 0);
}

}  // namespace
