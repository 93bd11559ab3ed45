// The stand-in's environment made from the host's: TMP for the work directory, COMSPEC naming the
// built-in interpreter whatever the host says, PATH with DOS separators.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "pc98/machine/dos_process.h"
#include "support/program_harness.h"

namespace {

struct EnvironmentCase {
  std::string name;
  std::optional<std::string> tmp, temp, tmpdir;  // as the host sets them
  std::optional<std::string> dosTmp, dosTemp;    // as the program sees them
};

void PrintTo(const EnvironmentCase& c, std::ostream* os) { *os << c.name; }

void SetOrUnset(const char* name, const std::optional<std::string>& value) {
  if (value) setenv(name, value->c_str(), 1);
  else unsetenv(name);
}

std::optional<std::string> Dos(const char* name) {
  const char* value = DosGetEnv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

class HostEnvironment : public testing::TestWithParam<EnvironmentCase> {};

TEST_P(HostEnvironment, GivesTheProgramAWorkDirectoryItCanUse) {
  const EnvironmentCase& c = GetParam();
  SetOrUnset("TMP", c.tmp);
  SetOrUnset("TEMP", c.temp);
  SetOrUnset("TMPDIR", c.tmpdir);
  FreshMachine();
  EXPECT_EQ(Dos("TMP"), c.dosTmp);
  EXPECT_EQ(Dos("TEMP"), c.dosTemp);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostEnvironment,
    testing::Values(
        EnvironmentCase{"TmpKept", "/srv/t", std::nullopt, "/other", "/srv/t", std::nullopt},
        EnvironmentCase{"TempAloneKeptAndNoTmpMade", std::nullopt, "/srv/t", "/other", std::nullopt, "/srv/t"},
        EnvironmentCase{"TmpFromTmpdir", std::nullopt, std::nullopt, "/srv/scratch", "/srv/scratch", std::nullopt},
        EnvironmentCase{"TmpFromTheSystemsFolder", std::nullopt, std::nullopt, std::nullopt, "/tmp", std::nullopt},
        EnvironmentCase{"AnEmptyTmpdirIsNone", std::nullopt, std::nullopt, "", "/tmp", std::nullopt}),
    [](const testing::TestParamInfo<EnvironmentCase>& info) { return info.param.name; });

TEST(HostEnvironment, ALongTmpReachesTheProgramByItsAlias) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("Temporary Files"));
  unsetenv("TMP");
  unsetenv("TEMP");
  setenv("TMPDIR", dir.File("Temporary Files").c_str(), 1);
  FreshMachine();
  EXPECT_EQ(Dos("TMP"), dir.path() + "/TEMPOR~1");
}

TEST(HostEnvironment, ComspecIsTheBuiltInInterpreterAndPathUsesDosSeparators) {
  setenv("COMSPEC", "/bin/sh", 1);
  setenv("PATH", "/usr/local/bin:/usr/bin:/bin", 1);
  FreshMachine();
  EXPECT_EQ(Dos("COMSPEC"), "Z:\\COMMAND.COM");
  EXPECT_EQ(Dos("PATH"), "/usr/local/bin;/usr/bin;/bin");
}

}  // namespace
