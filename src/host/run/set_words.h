// The words of the program's command line that name the set, and the command line for another set.
#pragma once

#include <string>
#include <vector>

// Whether the path names what can be opened as a set: a configuration or an archive, by its
// extension in any case.
bool IsSetFile(const std::string& path);

// The word that ends the options, the host's and the program's: every word after it names a file.
inline constexpr char kEndOfOptions[] = "--";

// Whether a word that begins like an option names a configuration or an archive that exists (in
// any case, as the program looks it up), and so is a file: a set's own file names ("-x.cnf")
// must not switch options on.
bool NamesExistingSet(const std::string& word);

// The words after the program's path that name files (the configuration, the archives), as
// absolute host paths, as the program reads them: option words begin with "-" or "/"; a "/" word
// that names an existing host path is a file, and so is a word that NamesExistingSet; every word
// after kEndOfOptions is a file.
std::vector<std::string> FileWords(const std::vector<std::string>& programArgs);

// The one path that opens this set again: the first archive (the configuration in it lives in a
// work directory that goes with the run), else the first file named, else the configuration the
// program found by itself.
std::string SetPath(const std::vector<std::string>& fileWords, const std::string& openedConfiguration);

// The program's path, the option words of programArgs (the user's choices hold for every set),
// then kEndOfOptions and the one set to open as an absolute path, so that no set's name reads as
// an option.
std::vector<std::string> WordsForSet(const std::vector<std::string>& programArgs, const std::string& set);
