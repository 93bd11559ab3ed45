#include "host/run/set_words.h"

#include <strings.h>

#include <filesystem>

#include "pc98/machine/dos_path.h"

namespace {

bool IsOptionWord(const std::string& word) {
  if (word.empty()) return true;
  if (word[0] != '-' && word[0] != '/') return false;
  if (NamesExistingSet(word)) return false;
  if (word[0] == '-') return true;
  // A "/" word without a second "/" is an option to the program, whatever exists.
  const size_t next = word.find('/', 1);
  if (next == std::string::npos) return true;
  std::error_code ec;
  return !std::filesystem::exists(word.substr(0, next), ec);
}

bool HasExtension(const std::string& path, const char* extension) {
  return !strcasecmp(std::filesystem::path(path).extension().c_str(), extension);
}

std::string Absolute(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute.lexically_normal().string();
}

// The index of the first kEndOfOptions after the program's path, or the number of words.
size_t EndOfOptions(const std::vector<std::string>& programArgs) {
  size_t end = 1;
  while (end < programArgs.size() && programArgs[end] != kEndOfOptions) ++end;
  return end;
}

}  // namespace

bool IsSetFile(const std::string& path) { return HasExtension(path, ".cnf") || HasExtension(path, ".lzh"); }

bool NamesExistingSet(const std::string& word) {
  std::error_code ec;
  return IsSetFile(word) && std::filesystem::exists(ResolveDosPath(word), ec);
}

std::vector<std::string> FileWords(const std::vector<std::string>& programArgs) {
  std::vector<std::string> files;
  const size_t end = EndOfOptions(programArgs);
  for (size_t i = 1; i < programArgs.size(); ++i)
    if (i > end || (i < end && !IsOptionWord(programArgs[i]))) files.push_back(Absolute(programArgs[i]));
  return files;
}

std::vector<std::string> WordsForSet(const std::vector<std::string>& programArgs, const std::string& set) {
  std::vector<std::string> words;
  const size_t end = EndOfOptions(programArgs);
  for (size_t i = 0; i < end; ++i)
    if (i == 0 || IsOptionWord(programArgs[i])) words.push_back(programArgs[i]);
  words.push_back(kEndOfOptions);
  words.push_back(Absolute(set));
  return words;
}

std::string SetPath(const std::vector<std::string>& fileWords, const std::string& openedConfiguration) {
  for (const std::string& word : fileWords)
    if (HasExtension(word, ".lzh")) return word;
  return fileWords.empty() ? openedConfiguration : fileWords.front();
}
