// DOS names on the host file system: "\" and "/" both separate, a drive letter is dropped, and each
// component is looked up without regard to letter case (an exact match wins).
#pragma once

#include <string>
#include <vector>

// The host path for a DOS path. Components that do not exist are kept as written, so the result
// also names a file about to be created.
std::string ResolveDosPath(const std::string& dosPath);

// Whether a host file name matches a DOS pattern such as "*.CEL", "D*.*" or "KISS.CNF", ignoring case.
bool MatchesDosPattern(const std::string& name, const std::string& pattern);

// Splits a DOS path into the directory part (with its trailing separator) and the last component.
void SplitDosPath(const std::string& dosPath, std::string& directory, std::string& name);
