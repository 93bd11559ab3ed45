#include "host/run/set_words.h"

#include <strings.h>

#include <filesystem>

namespace {

bool IsOptionWord(const std::string& word) {
  if (word.empty() || word[0] == '-') return true;
  if (word[0] != '/') return false;
  // A "/" word without a second "/" is an option to the program, whatever exists.
  const size_t next = word.find('/', 1);
  if (next == std::string::npos) return true;
  std::error_code ec;
  return !std::filesystem::exists(word.substr(0, next), ec);
}

bool HasExtension(const std::string& path, const char* extension) {
  return !strcasecmp(std::filesystem::path(path).extension().c_str(), extension);
}

}  // namespace

bool IsSetFile(const std::string& path) { return HasExtension(path, ".cnf") || HasExtension(path, ".lzh"); }

std::vector<std::string> FileWords(const std::vector<std::string>& programArgs) {
  std::vector<std::string> files;
  for (size_t i = 1; i < programArgs.size(); ++i) {
    if (IsOptionWord(programArgs[i])) continue;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(programArgs[i], ec);
    files.push_back(ec ? programArgs[i] : absolute.lexically_normal().string());
  }
  return files;
}

std::vector<std::string> WordsForSet(const std::vector<std::string>& programArgs, const std::string& set) {
  std::vector<std::string> words;
  for (size_t i = 0; i < programArgs.size(); ++i)
    if (i == 0 || IsOptionWord(programArgs[i])) words.push_back(programArgs[i]);
  words.push_back(set);
  return words;
}

std::string SetPath(const std::vector<std::string>& fileWords, const std::string& openedConfiguration) {
  for (const std::string& word : fileWords)
    if (HasExtension(word, ".lzh")) return word;
  return fileWords.empty() ? openedConfiguration : fileWords.front();
}
