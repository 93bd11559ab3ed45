#include "pc98/machine/dos_environment.h"

#include <cstdio>
#include <sstream>

#include "pc98/machine/dos_alias.h"
#include "pc98/machine/dos_path.h"
#include "pc98/machine/dos_process.h"

extern char** environ;

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, separator);)
    if (!part.empty()) parts.push_back(part);
  return parts;
}

std::string Join(const std::vector<std::string>& parts, char separator) {
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : std::string(1, separator)) + part;
  return joined;
}

}  // namespace

void SetUpDosEnvironment(DosProcess& process) {
  auto& env = process.environment;
  for (char** e = environ; e && *e; ++e) {
    std::string entry = *e;
    auto eq = entry.find('=');
    if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  if (auto it = env.find("PATH"); it != env.end()) {
    std::vector<std::string> directories;
    for (const std::string& d : Split(it->second, ':')) directories.push_back(DosAliasPath(d));
    it->second = Join(directories, ';');
  }
  if (!env.count("TMP") && !env.count("TEMP")) {
    auto tmpdir = env.find("TMPDIR");
    env["TMP"] = tmpdir != env.end() && !tmpdir->second.empty() ? tmpdir->second : P_tmpdir;
  }
  for (const char* name : {"TMP", "TEMP"})
    if (auto it = env.find(name); it != env.end()) it->second = DosAliasPath(it->second);
  env["COMSPEC"] = BuiltinPath(kCommandInterpreterName);
}

std::vector<std::string> HostEnvironment(const DosProcess& process) {
  std::vector<std::string> entries;
  for (const auto& [name, value] : process.environment) {
    std::string hostValue = value;
    if (name == "PATH") {
      std::vector<std::string> directories;
      for (const std::string& d : Split(value, ';')) directories.push_back(ResolveDosPath(d));
      hostValue = Join(directories, ':');
    } else if (name == "TMP" || name == "TEMP") {
      hostValue = ResolveDosPath(value);
    }
    entries.push_back(name + "=" + hostValue);
  }
  return entries;
}

std::vector<std::string> DosPathDirectories() {
  const char* path = DosGetEnv("PATH");
  return path ? Split(path, ';') : std::vector<std::string>{};
}

std::string BuiltinPath(const std::string& name) {
  std::string upper = name;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return kBuiltinDrive + upper;
}
