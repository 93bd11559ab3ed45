// DOS directory search (findfirst/findnext) with DOS patterns and attribute masks, in a stable order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr uint8_t kAttrReadOnly = 0x01, kAttrHidden = 0x02, kAttrSystem = 0x04,
                  kAttrDirectory = 0x10, kAttrArchive = 0x20;

struct DosFindData {
  char name[256] = {};
  uint8_t attrib = 0;
  uint32_t size = 0;
  // The remaining matches of the search, kept by the service between calls.
  std::vector<std::string> pending;
  std::string directory;
};

// Searches "directory\pattern". Ordinary files always match, a host link among them (whatever
// it points to); directories only when kAttrDirectory is asked for. Names come in byte order of their upper-case form. 0 = found, -1 = no (more) files.
int DosFindFirst(const char* pathPattern, uint8_t attributes, DosFindData& data);
int DosFindNext(DosFindData& data);
