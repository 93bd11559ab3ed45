#include "pc98/programs/dos_program_search.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "pc98/programs/builtin_programs.h"
#include "pc98/machine/dos_environment.h"
#include "pc98/machine/dos_path.h"

namespace {

constexpr const char* kProgramExtensions[] = {".COM", ".EXE", ".BAT"};

bool IsRegularFile(const std::string& dosPath, bool mustExecute) {
  std::string host = ResolveDosPath(dosPath);
  struct stat st;
  if (stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return !mustExecute || access(host.c_str(), X_OK) == 0;
}

std::string InDirectory(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  char last = directory.back();
  return last == '\\' || last == '/' || last == ':' ? directory + name : directory + "\\" + name;
}

// The word's extension among .COM, .EXE, .BAT (any case), or an empty string.
std::string ProgramExtension(const std::string& name) {
  if (name.size() < 4) return "";
  std::string tail = name.substr(name.size() - 4);
  for (const char* e : kProgramExtensions)
    if (strcasecmp(tail.c_str(), e) == 0) return tail;
  return "";
}

}  // namespace

std::string DosFindProgram(const std::string& word) {
  if (word.empty()) return "";
  if (BuiltinAt(word)) return BuiltinPath(word.substr(3));
  std::string directory, name;
  SplitDosPath(word, directory, name);
  if (name.empty()) return "";
  std::vector<std::string> directories{directory};
  if (directory.empty())
    for (const std::string& d : DosPathDirectories()) directories.push_back(d);
  bool hasExtension = name.find('.') != std::string::npos;

  for (const std::string& d : directories) {
    if (hasExtension) {
      if (IsRegularFile(InDirectory(d, name), false)) return InDirectory(d, name);
      continue;
    }
    for (const char* e : kProgramExtensions)
      if (IsRegularFile(InDirectory(d, name + e), false)) return InDirectory(d, name + e);
  }

  if (directory.empty()) {
    if (hasExtension && FindBuiltin(name)) return BuiltinPath(name);
    for (const char* e : {".COM", ".EXE"})
      if (!hasExtension && FindBuiltin(name + e)) return BuiltinPath(name + e);
  }

  std::string extension = ProgramExtension(name);
  std::string hostName = extension.empty() ? name : name.substr(0, name.size() - extension.size());
  if (hasExtension && extension.empty()) return "";
  for (const std::string& d : directories)
    if (IsRegularFile(InDirectory(d, hostName), true)) return InDirectory(d, hostName);
  return "";
}
