// A fixture for reader tests: a machine started as the program starts it (EMS, the pixel store's
// handle, the work buffers), a set written into a temporary directory, and the three passes.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ems/ems_pager.h"
#include "kisswriter/kiss_writer.h"
#include "pc98/dos/machine_calls.h"
#include "ems/work_buffers.h"
#include "cnf/cel_reader.h"
#include "cnf/cnf_reader.h"
#include "set/set_data.h"
#include "startup/options.h"
#include "support/program_harness.h"

namespace kw = kisswriter;

struct PassResults {
  int scan = -1, count = -1, load = -1;
};

class SetTest : public ::testing::Test {
 public:
  // A set with one palette file of `colours` colours and the given configuration lines after it.
  static kw::KissSet SetWithLines(const std::vector<std::string>& lines, int colours = 16) {
    kw::KissSet set;
    set.cnf.Palette("P0.KCF");
    for (const std::string& line : lines) set.cnf.Line(line);
    set.AddPalette("P0.KCF", GreyPalette(colours));
    return set;
  }

  static kw::Palette GreyPalette(int colours, int groups = 10, uint8_t bits = 24) {
    return kw::Palette::Make(bits, colours, groups, [](int g, int c) {
      return kw::Rgb{static_cast<uint8_t>(c), static_cast<uint8_t>(g), static_cast<uint8_t>(c + g)};
    });
  }

 protected:
  void SetUp() override { StartMachine(); }

  // The program's start-up as far as the readers need it.
  void StartMachine(const Profile& profile = {}) {
    FreshMachine(profile);
    ForgetSetTables();
    WorkBufferCount = 0;
    ViewerFlags = kViewerFlagsAtStart;
    ASSERT_TRUE(StartPixelStore());
  }

  // Points the readers at cnfName in `directory` (which ends in a separator).
  void UseCnf(const std::string& directory, const std::string& cnfName) {
    std::snprintf(CnfDirectory, sizeof CnfDirectory, "%s", directory.c_str());
    std::snprintf(CnfFileName, sizeof CnfFileName, "%s", cnfName.c_str());
  }

  std::string SetDir() const { return dir.path() + "/"; }

  // Writes the set and runs the scan, the counting pass, the buffer acquisition and the load
  // pass, as start-up does; stops at the first pass that fails.
  PassResults Load(const kw::KissSet& set) {
    EXPECT_TRUE(kw::WriteSet(dir.path(), set));
    UseCnf(SetDir(), set.cnfName);
    return RunPasses();
  }

  PassResults RunPasses() {
    PassResults r;
    r.scan = ScanCelFiles();
    if (r.scan != 0) return r;
    r.count = CountPass();
    if (r.count != 0) return r;
    WorkBufferCount = 0;
    EXPECT_EQ(WorkBuffersAcquire(), 0);
    r.load = LoadPass();
    return r;
  }

  static std::string Err() { return TheMachine().console.Output(2); }

  // n bytes of the pixel store from `at`, read through the window as the compositor would.
  static std::vector<uint8_t> Stored(PixelLocation at, size_t n) {
    std::vector<uint8_t> bytes;
    uint32_t page = at.page, offset = at.offset;
    while (bytes.size() < n) {
      EmsMapWindow(EmsHandle, static_cast<uint16_t>(page), EmsPagesAllocated);
      size_t piece = std::min<size_t>(n - bytes.size(), kEmsPageBytes - offset);
      std::vector<uint8_t> part(piece);
      FarRead(FarPtr{static_cast<uint16_t>(offset), PageFrameSegment}, part.data(), piece);
      bytes.insert(bytes.end(), part.begin(), part.end());
      ++page;
      offset = 0;
    }
    return bytes;
  }

  static std::vector<uint8_t> StoredCel(uint16_t cel) {
    const CelRecord& c = CelTable[cel];
    return Stored({c.pixelPage, c.pixelOffset}, kw::CelPixelBytes(c.depth, c.width, c.height));
  }

  TempDir dir;
};
