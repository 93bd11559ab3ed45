// The -lh4- to -lh7- encoder: greedy LZ77 over hash chains, and per block of codes the three
// Huffman tables (code lengths, characters and lengths, positions) as the format writes them.
#include <algorithm>
#include <array>
#include <cstring>
#include <queue>
#include <stdexcept>

#include "kisswriter/lzh_writer.h"

namespace kisswriter {
namespace {

// Turns bytes into literals and back-references, then writes them as Huffman-coded blocks.
// EncodeLh searches for matches and collects Code entries; whenever 16384 have gathered, and once
// more for the rest, WriteBlock counts the symbols, builds the code lengths and writes the tables
// ahead of the codes that need them. All blocks go into a single BitWriter, so a block may start
// in the middle of a byte, and padding comes only at the end through Finish.
constexpr int kCharCount = 510;     // 256 bytes, then match lengths 3 to 256
constexpr int kCharBits = 9;
constexpr int kLengthCodes = 19;    // code-length table: lengths 0-16 and the three zero runs
constexpr int kLengthCodeBits = 5;
constexpr int kMinMatch = 3, kMaxMatch = 256;
constexpr int kMaxCodeLength = 16;
// WriteBlock stores the number of codes in 16 bits, so this must stay below 65536.
constexpr size_t kBlockCodes = 16384;
constexpr int kChainDepth = 48;

// The largest position symbol equals windowBits, so positionCodes must exceed it; positionBits
// must be wide enough to hold positionCodes as a count.
struct MethodShape {
  int windowBits;
  int positionCodes;
  int positionBits;
};

MethodShape ShapeOf(int method) {
  switch (method) {
    case 4: return {12, 14, 4};
    case 5: return {13, 14, 4};
    case 6: return {15, 16, 5};
    case 7: return {16, 17, 5};
    default: throw std::invalid_argument("no -lh encoder for this method");
  }
}

class BitWriter {
 public:
  // Writes the highest bit first. Zero bits write nothing, which WriteBlock relies on when a table
  // has a single symbol of code length 0.
  void Put(int bits, uint32_t value) {
    for (int i = bits - 1; i >= 0; --i) {
      current_ = static_cast<uint8_t>(current_ << 1 | ((value >> i) & 1));
      if (++filled_ == 8) out_.push_back(current_), current_ = 0, filled_ = 0;
    }
  }
  Bytes Finish() {
    // The unfinished byte is filled with zeros on the right: bits 101 end as 0xA0.
    if (filled_) out_.push_back(static_cast<uint8_t>(current_ << (8 - filled_)));
    return std::move(out_);
  }

 private:
  Bytes out_;
  uint8_t current_ = 0;
  int filled_ = 0;
};

// Huffman code lengths for the frequencies, none longer than 16 bits (frequencies are halved
// until the tree is that shallow).
std::vector<int> CodeLengths(std::vector<uint32_t> freq) {
  size_t n = freq.size();
  for (;;) {
    std::vector<int> length(n, 0);
    struct Node { uint64_t weight; int index; };
    auto heavier = [](const Node& a, const Node& b) { return a.weight > b.weight; };
    std::priority_queue<Node, std::vector<Node>, decltype(heavier)> queue(heavier);
    std::vector<int> parent;
    for (size_t i = 0; i < n; ++i)
      if (freq[i]) queue.push({freq[i], static_cast<int>(i)});
    // Indices below n are the symbols and higher ones the joined nodes; -1 marks a root. With a
    // single used symbol nothing is joined and its length stays 0, so callers handle that case
    // apart.
    parent.assign(n, -1);
    int next = static_cast<int>(n);
    while (queue.size() > 1) {
      Node a = queue.top(); queue.pop();
      Node b = queue.top(); queue.pop();
      parent.push_back(-1);
      parent[a.index] = parent[b.index] = next;
      queue.push({a.weight + b.weight, next++});
    }
    int deepest = 0;
    for (size_t i = 0; i < n; ++i) {
      if (!freq[i]) continue;
      for (int p = parent[i]; p != -1; p = parent[p]) ++length[i];
      deepest = std::max(deepest, length[i]);
    }
    if (deepest <= kMaxCodeLength) return length;
    // Rounding up keeps a used symbol at 1 or more, so none loses its code: 5 becomes 3, then 2,
    // then 1.
    for (uint32_t& f : freq)
      if (f) f = (f + 1) / 2;
  }
}

// Canonical codes: shorter codes first, and in symbol order within one length.
std::vector<uint32_t> CodesFor(const std::vector<int>& length) {
  // Two entries beyond the longest length, because the loop below also writes next[17]. Lengths
  // {2, 1, 2} give next[1] = 0 and next[2] = 2, hence the codes 10, 0 and 11.
  std::array<uint32_t, kMaxCodeLength + 2> count{}, next{};
  for (int l : length) ++count[l];
  count[0] = 0;
  for (int l = 1; l <= kMaxCodeLength; ++l) next[l + 1] = (next[l] + count[l]) << 1;
  std::vector<uint32_t> code(length.size());
  for (size_t i = 0; i < length.size(); ++i)
    if (length[i]) code[i] = next[length[i]]++;
  return code;
}

// With no used symbol, only keeps the value the caller gave it; with several, it ends as the last
// one.
int UsedSymbols(const std::vector<uint32_t>& freq, int& only) {
  int used = 0;
  for (size_t i = 0; i < freq.size(); ++i)
    if (freq[i]) ++used, only = static_cast<int>(i);
  return used;
}

// A length table of the code-length or position kind: 3 bits per length, 7 and up as 111 with a
// run of ones; after the third entry of the code-length table, 2 bits skip up to 3 zeros.
void WriteLengths(BitWriter& out, const std::vector<int>& length, int countBits, int special) {
  int n = static_cast<int>(length.size());
  while (n > 0 && length[n - 1] == 0) --n;
  out.Put(countBits, static_cast<uint32_t>(n));
  for (int i = 0; i < n;) {
    int k = length[i++];
    // The run of ones is closed by a zero: 7 is written as 1110 and 8 as 11110.
    if (k <= 6) out.Put(3, static_cast<uint32_t>(k));
    else out.Put(k - 3, (1u << (k - 3)) - 2);
    // A special of -1 never matches, as i is at least 1 here. When n is 3 the skip runs over
    // trimmed zeros and i passes n, which simply ends the loop.
    if (i == special) {
      while (i < 6 && length[i] == 0) ++i;
      out.Put(2, static_cast<uint32_t>((i - 3) & 3));
    }
  }
}

struct Code {
  uint16_t symbol;   // byte, or 256 + length - 3
  uint16_t distance; // for a match: how far back, less one
};

// The number of significant bits: 0 gives 0, 1 gives 1, 5 gives 3. WriteBlock adds the bits below
// the leading one.
int PositionSymbol(uint16_t distance) {
  int bits = 0;
  while (distance >> bits) ++bits;
  return bits;
}

// The run-length form of the character lengths, as code-length symbols with their extra bits.
struct LengthToken { int symbol; int extraBits; uint32_t extra; };

// Symbol 0 is one zero, 1 a run of 3 to 18, 2 a run of 20 or more, and a length L becomes L + 2,
// at most 18. Trailing zeros are left out, as the count written before the tokens covers them.
std::vector<LengthToken> CharLengthTokens(const std::vector<int>& charLength) {
  int n = kCharCount;
  while (n > 0 && charLength[n - 1] == 0) --n;
  std::vector<LengthToken> tokens;
  for (int i = 0; i < n;) {
    if (charLength[i] != 0) {
      tokens.push_back({charLength[i++] + 2, 0, 0});
      continue;
    }
    int run = 0;
    while (i < n && charLength[i] == 0) ++i, ++run;
    if (run <= 2) {
      for (int k = 0; k < run; ++k) tokens.push_back({0, 0, 0});
    } else if (run <= 18) {
      tokens.push_back({1, 4, static_cast<uint32_t>(run - 3)});
    } else if (run == 19) {
      // 19 falls between the reach of symbols 1 and 2, so it is split into one zero and a run of
      // 18.
      tokens.push_back({0, 0, 0});
      tokens.push_back({1, 4, 15});
    } else {
      tokens.push_back({2, kCharBits, static_cast<uint32_t>(run - 20)});
    }
  }
  return tokens;
}

void WriteBlock(BitWriter& out, const std::vector<Code>& codes, const MethodShape& shape) {
  std::vector<uint32_t> charFreq(kCharCount), positionFreq(static_cast<size_t>(shape.positionCodes));
  for (const Code& c : codes) {
    ++charFreq[c.symbol];
    if (c.symbol >= 256) ++positionFreq[static_cast<size_t>(PositionSymbol(c.distance))];
  }
  out.Put(16, static_cast<uint32_t>(codes.size()));

  int onlyChar = 0;
  std::vector<int> charLength(kCharCount, 0);
  // A lone symbol is named in the header after a zero count, and its code length of 0 means that
  // its occurrences take no bits. EncodeLh passes no empty block, so at least one symbol is used.
  if (UsedSymbols(charFreq, onlyChar) == 1) {
    out.Put(kLengthCodeBits, 0), out.Put(kLengthCodeBits, 0);
    out.Put(kCharBits, 0), out.Put(kCharBits, static_cast<uint32_t>(onlyChar));
  } else {
    charLength = CodeLengths(charFreq);
    std::vector<LengthToken> tokens = CharLengthTokens(charLength);
    std::vector<uint32_t> tokenFreq(kLengthCodes);
    for (const LengthToken& t : tokens) ++tokenFreq[static_cast<size_t>(t.symbol)];
    int onlyToken = 0;
    std::vector<int> tokenLength(kLengthCodes, 0);
    std::vector<uint32_t> tokenCode(kLengthCodes, 0);
    // Happens, for example, when a block holds just two different bytes next to each other in
    // value: both get length 1, so both tokens are symbol 3.
    if (UsedSymbols(tokenFreq, onlyToken) == 1) {
      out.Put(kLengthCodeBits, 0), out.Put(kLengthCodeBits, static_cast<uint32_t>(onlyToken));
    } else {
      tokenLength = CodeLengths(tokenFreq);
      tokenCode = CodesFor(tokenLength);
      WriteLengths(out, tokenLength, kLengthCodeBits, 3);
    }
    // Must trim exactly as CharLengthTokens does, or the count would disagree with the tokens that
    // follow.
    int n = kCharCount;
    while (n > 0 && charLength[n - 1] == 0) --n;
    out.Put(kCharBits, static_cast<uint32_t>(n));
    for (const LengthToken& t : tokens) {
      out.Put(tokenLength[static_cast<size_t>(t.symbol)], tokenCode[static_cast<size_t>(t.symbol)]);
      if (t.extraBits) out.Put(t.extraBits, t.extra);
    }
  }
  std::vector<uint32_t> charCode = CodesFor(charLength);

  int onlyPosition = 0;
  std::vector<int> positionLength(positionFreq.size(), 0);
  int usedPositions = UsedSymbols(positionFreq, onlyPosition);
  // A block without matches also comes here and names position 0.
  if (usedPositions <= 1) {
    out.Put(shape.positionBits, 0), out.Put(shape.positionBits, static_cast<uint32_t>(onlyPosition));
  } else {
    positionLength = CodeLengths(positionFreq);
    WriteLengths(out, positionLength, shape.positionBits, -1);
  }
  std::vector<uint32_t> positionCode = CodesFor(positionLength);

  for (const Code& c : codes) {
    out.Put(charLength[c.symbol], charCode[c.symbol]);
    if (c.symbol < 256) continue;
    int p = PositionSymbol(c.distance);
    out.Put(positionLength[static_cast<size_t>(p)], positionCode[static_cast<size_t>(p)]);
    // Symbols 0 and 1 are complete in themselves. Distance 5 has symbol 3 and sends 5 - 4 = 1 in
    // two bits, the leading one being implied.
    if (p > 1) out.Put(p - 1, c.distance - (1u << (p - 1)));
  }
}

}  // namespace

Bytes EncodeLh(std::span<const uint8_t> data, int method) {
  MethodShape shape = ShapeOf(method);
  const size_t window = size_t{1} << shape.windowBits;
  constexpr size_t kHashSize = 1 << 15;
  // head holds the newest position for a hash and previous links each position to the one before
  // it; -1 ends a chain.
  std::vector<int64_t> head(kHashSize, -1), previous(data.size(), -1);
  auto hash = [&](size_t i) {
    return ((data[i] << 10) ^ (data[i + 1] << 5) ^ data[i + 2]) & (kHashSize - 1);
  };
  auto insert = [&](size_t i) {
    // The hash reads three bytes, so the last two positions are never inserted.
    if (i + kMinMatch > data.size()) return;
    size_t h = hash(i);
    previous[i] = head[h];
    head[h] = static_cast<int64_t>(i);
  };

  BitWriter out;
  std::vector<Code> codes;
  for (size_t i = 0; i < data.size();) {
    size_t bestLength = 0, bestFrom = 0;
    if (i + kMinMatch <= data.size()) {
      size_t most = std::min<size_t>(kMaxMatch, data.size() - i);
      int64_t candidate = head[hash(i)];
      for (int depth = 0; candidate >= 0 && depth < kChainDepth; ++depth, candidate = previous[candidate]) {
        size_t from = static_cast<size_t>(candidate);
        // Chains run from new to old, so every later candidate would be too far as well.
        if (i - from > window - 1) break;
        // The match may run past i into the bytes it is producing: seven equal bytes become one
        // literal and a match of length 6 with stored distance 0. Comparing from the first byte
        // also rejects hash collisions.
        size_t length = 0;
        while (length < most && data[from + length] == data[i + length]) ++length;
        // Taking only longer matches keeps the nearest source among equals, which gives the
        // smaller distance.
        if (length > bestLength) bestLength = length, bestFrom = from;
        if (length == most) break;
      }
    }
    if (bestLength >= kMinMatch) {
      codes.push_back({static_cast<uint16_t>(256 + bestLength - kMinMatch), static_cast<uint16_t>(i - bestFrom - 1)});
      // Positions inside the match are inserted too, so that later matches can start there.
      for (size_t k = 0; k < bestLength; ++k) insert(i + k);
      i += bestLength;
    } else {
      codes.push_back({data[i], 0});
      insert(i);
      ++i;
    }
    if (codes.size() == kBlockCodes) WriteBlock(out, codes, shape), codes.clear();
  }
  if (!codes.empty()) WriteBlock(out, codes, shape);
  return out.Finish();
}

}  // namespace kisswriter
