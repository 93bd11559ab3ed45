// LZH archive headers of levels 0, 1 and 2, read tolerantly: a header whose checksum or CRC is
// wrong is still taken (and marked), and the archive ends at the end marker, at zero padding or
// junk, or at its last whole header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct LzhEntry {
  std::string method;  // "-lh5-", "-lhd-", ...
  uint64_t packedSize = 0;    // of the data alone, extended headers not counted
  uint64_t originalSize = 0;
  uint16_t crc = 0;           // of the original data
  bool hasCrc = false;
  int level = 0;
  // The stored path: directory part and name joined, with "\" wherever the archive separates.
  std::string path;
  bool headerDamaged = false;  // checksum (levels 0, 1) or header CRC (levels 1, 2) wrong
  bool unixLink = false;       // a Unix symbolic link ("name|target", or a link mode)
  size_t dataOffset = 0;
  size_t nextOffset = 0;       // where the next header starts
};

enum class LzhHeaderResult {
  kEntry,
  kEnd,        // the end marker, or nothing more to read
  kJunk,       // bytes that are neither a header nor zero padding: the archive ends here
  kTruncated,  // a header or its data runs past the end of the file
  kUnsupported,  // a header level other than 0, 1, 2
};

// Reads the header at offset of the archive's bytes.
LzhHeaderResult ReadLzhHeader(const uint8_t* archive, size_t size, size_t offset, LzhEntry& entry);

// The CRC-16 that LZH archives use for data and headers (polynomial 0xA001, reflected).
uint16_t LzhCrc16(const uint8_t* data, size_t size, uint16_t crc = 0);
