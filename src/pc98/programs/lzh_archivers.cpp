#include "pc98/programs/lzh_archivers.h"

#include <strings.h>

#include "pc98/dos/dos_file.h"
#include "pc98/machine/dos_path.h"
#include "pc98/programs/lzh_extract.h"

namespace {

// Only "-" starts an option here: a host path begins with "/".
bool IsOption(const std::string& word) { return !word.empty() && word[0] == '-'; }

bool EndsWithSeparator(const std::string& word) {
  return !word.empty() && (word.back() == '\\' || word.back() == '/' || word.back() == ':');
}

}  // namespace

int LzhArchiverMain(const std::vector<std::string>& args) {
  LzhExtractRequest request;
  std::string directory, name;
  SplitDosPath(args.empty() ? "LHA.EXE" : args[0], directory, name);
  request.programName = name;
  std::vector<std::string> words;
  for (size_t i = 1; i < args.size(); ++i)
    if (!IsOption(args[i])) words.push_back(args[i]);
  bool extract = !words.empty() && (strcasecmp(words[0].c_str(), "e") == 0 || strcasecmp(words[0].c_str(), "x") == 0);
  if (!extract || words.size() < 2) {
    DosPrintf(DosStderr(), "usage: %s e [-options] ARCHIVE [DIRECTORY\\] [names...]\n", name.c_str());
    return 2;
  }
  request.archive = words[1];
  size_t next = 2;
  if (next < words.size() && EndsWithSeparator(words[next])) request.directory = words[next++];
  request.patterns.assign(words.begin() + static_cast<long>(next), words.end());
  return LzhExtract(request);
}
