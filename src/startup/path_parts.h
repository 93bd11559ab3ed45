// A DOS path taken apart into drive, directory, name and extension, as fnsplit does.
#pragma once

#include "set/set_data.h"

struct PathParts {
  char drive[3];  // "C:" or empty
  // With its trailing separator; drive and directory together fit in CnfDirectory.
  char directory[kCnfDirectorySize - 2];
  char name[9];       // at most 8 characters
  char extension[5];  // with its "."; at most 4 characters
};

// Parts longer than their fields are cut to fit, as DOS itself keeps only 8.3 names.
void SplitPath(const char* path, PathParts& parts);

// Where the file name begins in path: after the drive and the last separator.
const char* FileNamePart(const char* path);

// Upper-cases the ASCII letters of text, leaving Shift-JIS pairs as they are.
void UpperCaseInPlace(char* text);

// Whether text holds "*" or "?".
bool HasWildcard(const char* text);
