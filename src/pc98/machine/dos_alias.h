// DOS short names for host names that are not valid 8.3 names (long, spaces, several dots,
// UTF-8): "KISEKA~1.CNF", stable for the run and unique in its folder.
#pragma once

#include <map>
#include <string>

// Whether name is a valid DOS 8.3 name: at most 8 characters, an optional "." and at most 3 more,
// none of them a space or a character DOS refuses. Shift-JIS pairs and half-width katakana count
// as characters; a name that is valid UTF-8 with bytes above 0x7F does not fit (it is not the
// Shift-JIS a DOS name holds).
bool IsDosShortName(const std::string& name);

// The aliases given out so far, per host folder: alias (upper case) to host name and back.
struct DosAliasFolder {
  std::map<std::string, std::string> hostByAlias;
  std::map<std::string, std::string> aliasByHost;
};
struct DosAliases {
  std::map<std::string, DosAliasFolder> folders;  // by the folder's host path
};

// The name a directory search shows for host entry `name` of host folder `folder`: the name
// itself when it is a short name, its alias otherwise. Aliases of a folder are given out in byte
// order of its names the first time it is asked about, then kept.
std::string DosNameFor(const std::string& folder, const std::string& name);

// The host name in `folder` that `alias` (any case) stands for, or an empty string.
std::string HostNameForAlias(const std::string& folder, const std::string& alias);

// A host path with every existing component that is not a short name replaced by its alias, so
// that a DOS program can hold it. Components that do not exist stay as they are.
std::string DosAliasPath(const std::string& hostPath);
