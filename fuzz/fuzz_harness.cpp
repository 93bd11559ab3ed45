#include "fuzz_harness.h"

#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "ems/ems_pager.h"
#include "host/run/program_runner.h"
#include "pc98/machine/dos_process.h"
#include "ems/work_buffers.h"
#include "cnf/cnf_reader.h"
#include "set/set_data.h"
#include "startup/options.h"

namespace {

constexpr uint8_t kEsc = 27;
constexpr size_t kDosNameChars = 12;
// 4 MB of expanded memory: enough for sets of many cels, and little enough that a fuzzed cel
// header fills it and the readers' paths for a full store are taken too.
constexpr uint16_t kReaderEmsPages = 256;

void RemoveFolder();

// Made on first use, before any program code runs: the folder, the current directory and TMP.
// Never destroyed, since the exit action that removes the folder runs after static destructors.
const std::string& Folder() {
  static const std::string& folder = *new std::string([] {
    std::string pattern = (std::filesystem::temp_directory_path() / "modavu-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("modavu fuzz: no temporary folder");
      std::abort();
    }
    setenv("TMP", pattern.c_str(), 1);
    setenv("TEMP", pattern.c_str(), 1);
    std::atexit(RemoveFolder);
    return pattern;
  }());
  return folder;
}

void RemoveFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(Folder(), ignored);
}

void EmptyFolder() {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(Folder(), ignored))
    std::filesystem::remove_all(entry.path(), ignored);
}

// Letters, digits, and the few signs DOS names use; at most 8.3 characters, one dot, not leading.
bool IsPlainDosName(const std::string& name) {
  if (name.empty() || name.size() > kDosNameChars || name.front() == '.') return false;
  int dots = 0;
  for (char c : name) {
    if (c == '.') {
      ++dots;
    } else if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '$' && c != '~') {
      return false;
    }
  }
  return dots <= 1;
}

}  // namespace

const std::string& FuzzFolder() { return Folder(); }

std::string FuzzFile(const std::string& name) { return Folder() + "/" + name; }

Profile ReaderProfile() {
  Profile profile;
  profile.board = BoardKind::None;
  profile.emsFreePages = kReaderEmsPages;
  return profile;
}

void FuzzStart(const Profile& profile) {
  // Again for every input: the program may have changed directories in the last one.
  if (chdir(Folder().c_str()) != 0) std::abort();
  EmptyFolder();
  ResetProgram(profile).console.echo = false;
}

bool ServeFile(const std::string& name, std::string_view content) {
  if (!IsPlainDosName(name)) return false;
  std::ofstream out(FuzzFile(name), std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  return true;
}

void ServeFiles(const std::string& firstName, std::string_view input) {
  size_t mark = input.find(kFileMark);
  ServeFile(firstName, input.substr(0, mark));
  while (mark != std::string_view::npos) {
    const size_t nameStart = mark + kFileMark.size();
    const size_t nameEnd = input.find('\n', nameStart);
    if (nameEnd == std::string_view::npos) return;
    const size_t next = input.find(kFileMark, nameEnd);
    ServeFile(std::string(input.substr(nameStart, nameEnd - nameStart)),
              input.substr(nameEnd + 1, next == std::string_view::npos ? next : next - nameEnd - 1));
    mark = next;
  }
}

std::string JoinFiles(const std::string& first, const std::vector<std::pair<std::string, std::string>>& files) {
  std::string joined = first;
  for (const auto& [name, content] : files) joined += std::string(kFileMark) + name + "\n" + content;
  return joined;
}

int LoadFuzzedSet(const std::string& cnfName) {
  try {
    ViewerFlags = kViewerFlagsAtStart;
    if (EmsStart() != 0) return -1;
    const int handle = EmsAllocate(1);
    if (handle >= kEmsNoPages) return -1;
    EmsHandle = static_cast<uint16_t>(handle);
    EmsPagesAllocated = 0;
    std::snprintf(CnfDirectory, sizeof CnfDirectory, "%s/", Folder().c_str());
    std::snprintf(CnfFileName, sizeof CnfFileName, "%s", cnfName.c_str());
    if (int r = ScanCelFiles(); r != 0) return r;
    if (int r = CountPass(); r != 0) return r;
    if (WorkBuffersAcquire() != 0) return -1;
    return LoadPass();
  } catch (const ProgramExit& e) {
    return e.status;
  }
}

int RunFuzzedProgram(const std::vector<std::string>& args) {
  std::vector<std::string> words = {FuzzFile("MODAVU.EXE")};
  words.insert(words.end(), args.begin(), args.end());
  TheMachine().console.PushKey(kEsc);
  return RunProgram(words);
}
