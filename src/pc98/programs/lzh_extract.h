// Extraction of an LZH archive, every entry flat into one directory, on liblhasa's decoders and
// the tolerant header reader; hostile entries are refused and archive bombs stopped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An archive stops once its entries would write more than this in all, or more than
// kLzhMostRatio times the archive's own size.
constexpr uint64_t kLzhMostBytes = uint64_t{1} << 30;
constexpr uint64_t kLzhMostRatio = 200;

struct LzhExtractRequest {
  std::string programName;   // how messages begin: "LHA.EXE"
  std::string archive;       // DOS path
  std::string directory;     // DOS path; empty for the current directory
  std::vector<std::string> patterns;  // DOS patterns of the names to extract; empty: all
};

// 0 = every entry extracted as it was stored; 1 = something was refused, damaged or failed (the
// messages are on standard error), though what could be extracted is there.
int LzhExtract(const LzhExtractRequest& request);
