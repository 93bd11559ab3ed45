// LZH headers of levels 0, 1 and 2 around each member's stored or compressed data.
#include <array>
#include <stdexcept>

#include "kisswriter/lzh_writer.h"

namespace kisswriter {
namespace {

constexpr uint8_t kAttribute = 0x20;
constexpr uint8_t kOsMsDos = 'M';
constexpr uint32_t kDosTime = 0x24EE6D76;  // a date in 1998, as any DOS archiver writes one
constexpr uint8_t kExtCrc = 0x00, kExtName = 0x01, kExtDirectory = 0x02, kExtUnixMode = 0x50;

void Put16(Bytes& b, uint32_t v) { b.push_back(static_cast<uint8_t>(v)), b.push_back(static_cast<uint8_t>(v >> 8)); }
void Put32(Bytes& b, uint32_t v) { Put16(b, v & 0xFFFF), Put16(b, v >> 16); }
void Set16(Bytes& b, size_t at, uint32_t v) { b[at] = static_cast<uint8_t>(v), b[at + 1] = static_cast<uint8_t>(v >> 8); }

// -lh1- holds its characters in an adaptive Huffman code: a tree of 314 leaves (bytes and match
// lengths), each starting at frequency 1, whose nodes keep ascending frequencies and are swapped
// as characters come. Only literals are written here, and so few that no frequency is rescaled.
class AdaptiveHuffman {
 public:
  static constexpr int kChars = 314, kTree = 2 * kChars - 1, kRoot = kTree - 1;
  static constexpr size_t kMostLiterals = 0x8000 - kChars;

  AdaptiveHuffman() {
    for (int i = 0; i < kChars; ++i) freq_[i] = 1, son_[i] = i + kTree, parent_[i + kTree] = i;
    for (int i = 0, j = kChars; j <= kRoot; i += 2, ++j) {
      freq_[j] = freq_[i] + freq_[i + 1];
      son_[j] = i;
      parent_[i] = parent_[i + 1] = j;
    }
    freq_[kTree] = 0xFFFF;
    parent_[kRoot] = 0;
  }

  // The code of c from the root down, then the tree updated. Brothers stand at an even and the
  // next odd place, so a node's place tells which son it is: a set bit takes the odd one.
  void Encode(int c, std::vector<bool>& bits) {
    std::vector<bool> path;
    for (int k = parent_[c + kTree]; k != kRoot; k = parent_[k]) path.push_back(k & 1);
    bits.insert(bits.end(), path.rbegin(), path.rend());
    Update(c);
  }

 private:
  void Update(int c) {
    c = parent_[c + kTree];
    do {
      unsigned k = ++freq_[c];
      int l = c + 1;
      if (k > freq_[l]) {
        while (k > freq_[++l]) {
        }
        --l;
        freq_[c] = freq_[l];
        freq_[l] = k;
        int i = son_[c];
        parent_[i] = l;
        if (i < kTree) parent_[i + 1] = l;
        int j = son_[l];
        son_[l] = i;
        parent_[j] = c;
        if (j < kTree) parent_[j + 1] = c;
        son_[c] = j;
        c = l;
      }
    } while ((c = parent_[c]) != 0);
  }

  std::array<unsigned, kTree + 1> freq_{};
  std::array<int, kTree + kChars> parent_{};
  std::array<int, kTree> son_{};
};

Bytes EncodeLh1Literals(const Bytes& data) {
  if (data.size() > AdaptiveHuffman::kMostLiterals) throw std::invalid_argument("-lh1- literals only up to 32 KB");
  AdaptiveHuffman tree;
  std::vector<bool> bits;
  for (uint8_t byte : data) tree.Encode(byte, bits);
  Bytes out((bits.size() + 7) / 8, 0);
  for (size_t i = 0; i < bits.size(); ++i)
    if (bits[i]) out[i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
  return out;
}

Bytes Packed(const LzhMember& m) {
  const std::string& method = m.method;
  if (method.size() == 5 && method.compare(0, 3, "-lh") == 0 && method[3] >= '4' && method[3] <= '7')
    return EncodeLh(m.data, method[3] - '0');
  if (method == "-lh1-") return EncodeLh1Literals(m.data);
  if (method == "-lz5-") {
    // A flag byte with a set bit for each of the next eight literals.
    Bytes out;
    for (size_t i = 0; i < m.data.size(); i += 8) {
      out.push_back(0xFF);
      for (size_t k = i; k < i + 8 && k < m.data.size(); ++k) out.push_back(m.data[k]);
    }
    return out;
  }
  if (method == "-lzs-") {
    // Each literal is a 1 bit and its 8 bits.
    Bytes out;
    uint32_t acc = 0;
    int bits = 0;
    for (uint8_t byte : m.data) {
      acc = acc << 9 | 0x100 | byte;
      for (bits += 9; bits >= 8; bits -= 8) out.push_back(static_cast<uint8_t>(acc >> (bits - 8)));
    }
    if (bits) out.push_back(static_cast<uint8_t>(acc << (8 - bits)));
    return out;
  }
  return m.data;
}

// Extended headers for levels 1 and 2: each is its type, its data, then the size of the next.
struct Extension {
  uint8_t type;
  Bytes data;
};

std::vector<Extension> Extensions(const LzhMember& m, bool withName) {
  std::vector<Extension> ext;
  if (m.level == 2 || m.headerCrc) ext.push_back({kExtCrc, {0, 0}});
  if (withName) ext.push_back({kExtName, Bytes(m.name.begin(), m.name.end())});
  if (!m.directory.empty()) {
    Bytes dir;
    for (char c : m.directory) dir.push_back(c == '\\' ? 0xFF : static_cast<uint8_t>(c));
    ext.push_back({kExtDirectory, dir});
  }
  if (m.unixMode) ext.push_back({kExtUnixMode, {static_cast<uint8_t>(*m.unixMode), static_cast<uint8_t>(*m.unixMode >> 8)}});
  return ext;
}

// Appends the extended headers after the size field that is already in place; returns where
// the header CRC's bytes are (0 when there are none).
size_t AppendExtensions(Bytes& h, const std::vector<Extension>& ext, size_t firstSizeAt) {
  size_t crcAt = 0, sizeAt = firstSizeAt;
  for (const Extension& e : ext) {
    Set16(h, sizeAt, static_cast<uint32_t>(e.data.size() + 3));
    if (e.type == kExtCrc) crcAt = h.size() + 1;
    h.push_back(e.type);
    h.insert(h.end(), e.data.begin(), e.data.end());
    sizeAt = h.size();
    Put16(h, 0);
  }
  return crcAt;
}

Bytes Header(const LzhMember& m, const Bytes& packed) {
  uint32_t original = m.claimedSize ? *m.claimedSize : static_cast<uint32_t>(m.data.size());
  uint16_t crc = static_cast<uint16_t>(LzhCrc(m.data) + (m.badDataCrc ? 1 : 0));
  Bytes h;
  if (m.level == 0 || m.level == 1) {
    h = {0, 0};
    h.insert(h.end(), m.method.begin(), m.method.end());
    Put32(h, 0);  // packed size, below
    Put32(h, original);
    Put32(h, kDosTime);
    h.push_back(kAttribute);
    h.push_back(static_cast<uint8_t>(m.level));
    h.push_back(static_cast<uint8_t>(m.name.size()));
    h.insert(h.end(), m.name.begin(), m.name.end());
    Put16(h, crc);
    size_t extTotal = 0, crcAt = 0;
    if (m.level == 1) {
      h.push_back(kOsMsDos);
      Put16(h, 0);
      h[0] = static_cast<uint8_t>(h.size() - 2);
      size_t base = h.size();
      crcAt = AppendExtensions(h, Extensions(m, false), base - 2);
      extTotal = h.size() - base;
    } else {
      h[0] = static_cast<uint8_t>(h.size() - 2);
    }
    Set16(h, 7, static_cast<uint32_t>((packed.size() + extTotal) & 0xFFFF));
    Set16(h, 9, static_cast<uint32_t>((packed.size() + extTotal) >> 16));
    uint8_t sum = 0;
    for (size_t i = 2; i < static_cast<size_t>(h[0]) + 2; ++i) sum = static_cast<uint8_t>(sum + h[i]);
    h[1] = static_cast<uint8_t>(sum + (m.badHeaderCheck ? 1 : 0));
    if (crcAt) Set16(h, crcAt, static_cast<uint16_t>(LzhCrc(h) + (m.badHeaderCheck ? 1 : 0)));
    return h;
  }
  if (m.level != 2) throw std::invalid_argument("header level must be 0, 1 or 2");
  h = {0, 0};
  h.insert(h.end(), m.method.begin(), m.method.end());
  Put32(h, static_cast<uint32_t>(packed.size()));
  Put32(h, original);
  Put32(h, kDosTime);
  h.push_back(kAttribute);
  h.push_back(2);
  Put16(h, crc);
  h.push_back(kOsMsDos);
  Put16(h, 0);
  size_t crcAt = AppendExtensions(h, Extensions(m, true), h.size() - 2);
  Set16(h, 0, static_cast<uint32_t>(h.size()));
  Set16(h, crcAt, static_cast<uint16_t>(LzhCrc(h) + (m.badHeaderCheck ? 1 : 0)));
  return h;
}

}  // namespace

uint16_t LzhCrc(std::span<const uint8_t> data, uint16_t crc) {
  for (uint8_t byte : data) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? (crc >> 1) ^ 0xA001 : crc >> 1;
  }
  return crc;
}

Bytes EncodeLzh(const std::vector<LzhMember>& members, bool endMarker) {
  Bytes archive;
  for (const LzhMember& m : members) {
    Bytes packed = Packed(m);
    Bytes header = Header(m, packed);
    archive.insert(archive.end(), header.begin(), header.end());
    archive.insert(archive.end(), packed.begin(), packed.end());
  }
  if (endMarker) archive.push_back(0);
  return archive;
}

}  // namespace kisswriter
