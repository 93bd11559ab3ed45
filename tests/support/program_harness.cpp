#include "support/program_harness.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ems/ems_pager.h"
#include "host/run/program_runner.h"
#include "set/set_data.h"
#include "menubar/menu_bar.h"

Machine& FreshMachine(const Profile& profile) {
  Machine& m = BuildMachine(profile);
  m.console.echo = false;
  return m;
}

namespace {

constexpr uint8_t kEscKey = 27;


ProgramResult RunWithWords(const std::vector<std::string>& args) {
  std::vector<std::string> words = {"/usr/local/bin/modavu"};
  words.insert(words.end(), args.begin(), args.end());
  ProgramResult result;
  result.status = RunProgram(words);
  result.out = TheMachine().console.Output(1);
  result.err = TheMachine().console.Output(2);
  return result;
}

}  // namespace

ProgramResult RunOnMachine(const std::vector<std::string>& args) {
  if (!TheMachine().console.KeyWaiting()) TheMachine().console.PushKey(kEscKey);
  return RunWithWords(args);
}

ProgramResult RunProgramWith(const std::vector<std::string>& args, const Profile& profile) {
  FreshMachine(profile);
  return RunOnMachine(args);
}

ProgramResult RunHeadless(HostLink& link, const std::vector<std::string>& args, const Profile& profile) {
  // The menu bar's highlights of an earlier run in this process belong to its image, not this one.
  MenuButtonsInverted[0] = MenuButtonsInverted[1] = 0;
  Machine& m = FreshMachine(profile);
  m.host = &link;
  ProgramResult result = RunWithWords(args);
  m.host = nullptr;
  return result;
}

bool StartPixelStore() {
  if (EmsStart() != 0) return false;
  const int handle = EmsAllocate(1);
  if (handle >= kEmsNoPages) return false;
  EmsHandle = static_cast<uint16_t>(handle);
  EmsPagesAllocated = 0;
  return true;
}

void ForgetSetTables() {
  ObjectTable = nullptr;
  CelTable = nullptr;
  ObjectNumberMap = nullptr;
  CelFileTable = nullptr;
  ObjectTableSize = CelTableSize = ObjectNumberMapSize = CelFileTableSize = 0;
  CelFileCount = 0;
}

TempDir::TempDir() {
  // A valid DOS name, so that the program sees the path as it is rather than by an alias.
  std::string pattern = (std::filesystem::temp_directory_path() / "mdXXXXXX").string();
  char* made = mkdtemp(pattern.data());
  path_ = made ? made : "";
}

TempDir::~TempDir() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::File(const std::string& name) const { return path_ + "/" + name; }

void TempDir::Write(const std::string& name, const std::string& content) const {
  std::ofstream(File(name), std::ios::binary) << content;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string KissSetsDir() {
  std::error_code ec;
  return std::filesystem::is_directory(MODAVU_KISS_SETS_DIR, ec) ? MODAVU_KISS_SETS_DIR : "";
}
