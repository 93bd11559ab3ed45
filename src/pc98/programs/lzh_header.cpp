#include "pc98/programs/lzh_header.h"

#include <vector>

namespace {

// Level 0 and 1 headers: byte 0 the size of what follows the first two bytes, byte 1 their sum.
// Level 2: bytes 0-1 the size of the whole header. Then, for every level:
//   2-6 method "-xxx-", 7-10 packed size, 11-14 original size, 15-18 time, 19 attribute,
//   20 level.
// Levels 0/1: 21 name length, the name, the data CRC; level 1 then an OS byte and the size of
// the first extended header in the last two bytes. Level 2: 21-22 data CRC, 23 OS, 24-25 the
// size of the first extended header.
// An extended header: its type, its data, then the size of the next one (its own size counts
// all three). Types: 0x00 header CRC, 0x01 file name, 0x02 directory (0xFF separates), 0x50
// Unix mode.
constexpr size_t kMethodOffset = 2, kLevelOffset = 20, kBaseMinimum = 22;
constexpr uint8_t kExtCrc = 0x00, kExtName = 0x01, kExtDirectory = 0x02, kExtUnixMode = 0x50;
constexpr uint16_t kUnixTypeMask = 0xF000, kUnixLink = 0xA000;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) { return U16(p) | static_cast<uint32_t>(U16(p + 2)) << 16; }

bool LooksLikeMethod(const uint8_t* p) { return p[0] == '-' && p[4] == '-'; }

// Stored paths separate with "\", "/" or 0xFF; all become "\".
std::string StoredPath(const uint8_t* p, size_t n) {
  std::string path(reinterpret_cast<const char*>(p), n);
  for (char& c : path)
    if (static_cast<uint8_t>(c) == 0xFF || c == '/') c = '\\';
  return path;
}

struct Extensions {
  std::string name, directory;
  bool haveName = false;
  size_t crcAt = 0;  // offset of the header CRC's two bytes, 0 when there is none
  bool link = false;
  size_t total = 0;  // bytes of all extended headers
};

// Walks the extended headers from offset; false when one runs past the end of the file.
bool ReadExtensions(const uint8_t* a, size_t size, size_t offset, uint16_t next, Extensions& ext) {
  while (next) {
    if (next < 3 || offset + next > size) return false;
    const uint8_t* e = a + offset;
    size_t dataSize = next - 3u;
    switch (e[0]) {
      case kExtCrc:
        if (dataSize >= 2) ext.crcAt = offset + 1;
        break;
      case kExtName:
        ext.name = StoredPath(e + 1, dataSize), ext.haveName = true;
        break;
      case kExtDirectory:
        ext.directory = StoredPath(e + 1, dataSize);
        break;
      case kExtUnixMode:
        if (dataSize >= 2 && (U16(e + 1) & kUnixTypeMask) == kUnixLink) ext.link = true;
        break;
      default:
        break;
    }
    ext.total += next;
    offset += next;
    next = U16(e + next - 2);
  }
  return true;
}

bool HeaderCrcMatches(const uint8_t* a, size_t start, size_t end, size_t crcAt) {
  std::vector<uint8_t> copy(a + start, a + end);
  uint16_t stored = U16(a + crcAt);
  copy[crcAt - start] = copy[crcAt - start + 1] = 0;
  return LzhCrc16(copy.data(), copy.size()) == stored;
}

std::string Joined(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  return directory.back() == '\\' ? directory + name : directory + "\\" + name;
}

}  // namespace

uint16_t LzhCrc16(const uint8_t* data, size_t size, uint16_t crc) {
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? (crc >> 1) ^ 0xA001 : crc >> 1;
  }
  return crc;
}

LzhHeaderResult ReadLzhHeader(const uint8_t* a, size_t size, size_t offset, LzhEntry& entry) {
  entry = LzhEntry{};
  if (offset >= size) return LzhHeaderResult::kEnd;
  const uint8_t* h = a + offset;
  size_t left = size - offset;
  if (left < kBaseMinimum || !LooksLikeMethod(h + kMethodOffset)) {
    for (size_t i = 0; i < left; ++i)
      if (h[i]) return h[0] == 0 ? LzhHeaderResult::kEnd : LzhHeaderResult::kJunk;
    return LzhHeaderResult::kEnd;
  }
  entry.level = h[kLevelOffset];
  entry.method.assign(reinterpret_cast<const char*>(h + kMethodOffset), 5);
  uint64_t packed = U32(h + 7);
  entry.originalSize = U32(h + 11);
  Extensions ext;
  size_t headerEnd = 0;

  if (entry.level == 0 || entry.level == 1) {
    // A zero size byte is the end marker, whatever follows.
    if (h[0] == 0) return LzhHeaderResult::kEnd;
    size_t baseSize = h[0] + 2u;
    size_t nameLength = h[21];
    if (baseSize > left || kBaseMinimum + nameLength > baseSize) return LzhHeaderResult::kTruncated;
    uint8_t sum = 0;
    for (size_t i = 2; i < baseSize; ++i) sum = static_cast<uint8_t>(sum + h[i]);
    entry.headerDamaged = sum != h[1];
    std::string name = StoredPath(h + 22, nameLength);
    if (kBaseMinimum + nameLength + 2 <= baseSize) {
      entry.crc = U16(h + 22 + nameLength);
      entry.hasCrc = true;
    }
    headerEnd = offset + baseSize;
    if (entry.level == 1) {
      if (!ReadExtensions(a, size, headerEnd, U16(h + baseSize - 2), ext)) return LzhHeaderResult::kTruncated;
      headerEnd += ext.total;
      // The packed size of a level 1 header counts its extended headers too.
      packed = packed >= ext.total ? packed - ext.total : 0;
    }
    entry.path = Joined(ext.directory, ext.haveName ? ext.name : name);
  } else if (entry.level == 2) {
    size_t total = U16(h);
    if (total == 0) return LzhHeaderResult::kEnd;
    if (total < 26 || total > left) return LzhHeaderResult::kTruncated;
    entry.crc = U16(h + 21);
    entry.hasCrc = true;
    if (!ReadExtensions(a, size, offset + 26, U16(h + 24), ext) || 26 + ext.total > total)
      return LzhHeaderResult::kTruncated;
    headerEnd = offset + total;
    entry.path = Joined(ext.directory, ext.name);
  } else {
    return LzhHeaderResult::kUnsupported;
  }

  if (ext.crcAt) entry.headerDamaged = entry.headerDamaged || !HeaderCrcMatches(a, offset, headerEnd, ext.crcAt);
  entry.unixLink = ext.link || (entry.method == "-lhd-" && entry.path.find('|') != std::string::npos);
  entry.packedSize = packed;
  entry.dataOffset = headerEnd;
  if (packed > size - headerEnd) return LzhHeaderResult::kTruncated;
  entry.nextOffset = headerEnd + packed;
  return LzhHeaderResult::kEntry;
}
