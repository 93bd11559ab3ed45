// The project's LZH archive writer: members stored, or compressed by its own -lh4- to -lh7-
// encoder, under headers of level 0, 1 or 2 that can also be made wrong on purpose (a bad
// checksum, a false size, a hostile name, a link) for the archivers' damage tests.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kisswriter {

using Bytes = std::vector<uint8_t>;

struct LzhMember {
  std::string name{};            // stored as written: "\" or "/" inside it stay
  Bytes data{};                  // the original bytes
  // "-lh0-" and "-lz4-" store; "-lh4-" to "-lh7-" compress; "-lh1-" (up to 32 KB), "-lzs-" and
  // "-lz5-" hold literals only; "-lhd-" is a directory entry, which carries data when data is not empty. Any other
  // method ("-lh0-", "-lz4-", or one no archiver knows) holds the data as it is.
  std::string method = "-lh0-";
  int level = 1;                 // 0, 1 or 2
  std::string directory{};       // extended header 0x02 (levels 1, 2), "\" between parts
  std::optional<uint16_t> unixMode{};  // extended header 0x50 (levels 1, 2)
  bool headerCrc = false;        // extended header 0x00 on level 1 (level 2 always has it)
  std::optional<uint32_t> claimedSize{};  // an original size other than data's
  bool badHeaderCheck = false;   // the level 0/1 checksum and any header CRC off by one
  bool badDataCrc = false;       // the data CRC off by one
};

// CRC-16 as LZH archives use it (polynomial 0xA001, reflected, starting at 0).
uint16_t LzhCrc(std::span<const uint8_t> data, uint16_t crc = 0);

// The compressed stream of data for "-lh4-" to "-lh7-" (window of 4, 8, 32 or 64 KB): LZ77
// matches of 3 to 256 bytes with static Huffman codes per block.
Bytes EncodeLh(std::span<const uint8_t> data, int method);

// The members' headers and data, then the end marker (a zero byte) unless endMarker is false.
Bytes EncodeLzh(const std::vector<LzhMember>& members, bool endMarker = true);

}  // namespace kisswriter
