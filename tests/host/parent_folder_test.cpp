// A set run from its parent folder (modavu pop/POP.CNF), as a user does: the programs of the
// set's folder, named from the folder the viewer runs in, start from their own folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "host/modavu_process.h"
#include "host/small_set.h"
#include "support/program_harness.h"

namespace {

TEST(ParentFolder, TheSetsPanicBatchAndItsProgramRunFromTheParentFolder) {
  TempDir parent;
  std::filesystem::create_directory(parent.File("pop"));
  ASSERT_TRUE(kisswriter::WriteSet(parent.File("pop"), SmallSet("POP.CNF", 448)));
  const std::string pop = parent.File("pop");
  parent.Write("pop/PANIC.BAT", "@record from-the-batch\r\n");
  parent.Write("pop/record", "#!/bin/sh\npwd > '" + parent.File("out.txt") + "'\necho \"$1\" >> '" +
                                 parent.File("out.txt") + "'\n");
  chmod(parent.File("pop/record").c_str(), 0755);
  parent.Write("script.txt", "key space\nwait 300ms\n");
  // /x: the batch file lies in the set's folder, and the user agreed to the set's programs.
  const pid_t pid = SpawnModavu({"--headless", "--script", "script.txt", "/x", "pop/POP.CNF"}, parent.path(),
                                {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, {}, parent.File("stdout"),
                                parent.File("stderr"));
  int status = -1;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadWholeFile(parent.File("stderr"));
  EXPECT_EQ(ReadWholeFile(parent.File("out.txt")), std::filesystem::canonical(pop).string() + "\nfrom-the-batch\n")
      << ReadWholeFile(parent.File("stdout"));
}

}  // namespace
