// The LIM EMS driver behind int 67h, called as the program calls it.
#include <gtest/gtest.h>

#include <cstring>

#include "pc98/dos/machine_calls.h"
#include "pc98/machine/machine.h"
#include "support/program_harness.h"

namespace {

Registers Ems(uint16_t ax, uint16_t bx = 0, uint16_t dx = 0) {
  Registers r;
  r.ax = ax;
  r.bx = bx;
  r.dx = dx;
  Int86(0x67, r);
  return r;
}

uint16_t Allocate(uint16_t pages) {
  Registers r = Ems(0x4300, pages);
  EXPECT_EQ(r.Ah(), 0);
  return r.dx;
}

// Maps logical pages to physical pages 0.. with function 5000h.
uint8_t MapPages(uint16_t handle, std::initializer_list<uint16_t> logical) {
  FarPtr table = FarMalloc(64);
  uint16_t physical = 0;
  for (uint16_t page : logical) {
    PokeW(table + physical * 4u, page);
    PokeW(table + physical * 4u + 2, physical);
    ++physical;
  }
  Registers r;
  r.ax = 0x5000;
  r.cx = physical;
  r.dx = handle;
  r.ds = table.seg;
  r.si = table.off;
  Int86(0x67, r);
  FarFree(table);
  return r.Ah();
}

uint8_t* Frame() { return FarToHost(FarPtr{0, kPageFrameSegment}); }

}  // namespace

TEST(EmsDriver, AnswersNameStatusVersionAndFrame) {
  FreshMachine();
  FarPtr vector = DosGetVect(0x67);
  char name[9] = {};
  FarRead(FarPtr{10, vector.seg}, name, 8);
  EXPECT_STREQ(name, "EMMXXXX0");
  EXPECT_EQ(Ems(0x4000).Ah(), 0);
  EXPECT_EQ(Ems(0x4600).Al(), 0x40);
  EXPECT_EQ(Ems(0x4100).bx, kPageFrameSegment);
  Registers pages;
  pages.ax = 0x5801;
  Int86(0x67, pages);
  EXPECT_EQ(pages.cx, 4);
}

TEST(EmsDriver, ProfileSetsVersionAndAbsence) {
  Profile old;
  old.emsVersion = 0x32;
  FreshMachine(old);
  EXPECT_EQ(Ems(0x4600).Al(), 0x32);

  Profile none;
  none.emsPresent = false;
  FreshMachine(none);
  char name[8];
  FarRead(FarPtr{10, DosGetVect(0x67).seg}, name, 8);
  EXPECT_NE(std::memcmp(name, "EMMXXXX0", 8), 0);
}

TEST(EmsDriver, CountsFreePagesAndRefusesTooMany) {
  Profile p;
  p.emsFreePages = 10;
  FreshMachine(p);
  uint16_t h = Allocate(4);
  EXPECT_EQ(Ems(0x4200).bx, 6);
  EXPECT_EQ(Ems(0x4300, 7).Ah(), 0x88);
  EXPECT_EQ(Ems(0x4300, 11).Ah(), 0x87);
  EXPECT_EQ(Ems(0x5100, 11, h).Ah(), 0x87);
  EXPECT_EQ(Ems(0x5100, 10, h).Ah(), 0);
  EXPECT_EQ(Ems(0x4C00, 0, h).bx, 10);
  EXPECT_EQ(Ems(0x4200).bx, 0);
  EXPECT_EQ(Ems(0x4500, 0, h).Ah(), 0);
  EXPECT_EQ(Ems(0x4200).bx, 10);
  EXPECT_EQ(Ems(0x4500, 0, h).Ah(), 0x83);
}

TEST(EmsDriver, FourConsecutivePagesAreOneContiguousWindow) {
  FreshMachine();
  uint16_t h = Allocate(6);
  ASSERT_EQ(MapPages(h, {2, 3, 4, 5}), 0);
  std::memset(Frame() + 16380, 0xAB, 8);  // across the page 2 / page 3 boundary
  ASSERT_EQ(MapPages(h, {3}), 0);
  EXPECT_EQ(Frame()[0], 0xAB);
  EXPECT_EQ(Frame()[3], 0xAB);
  EXPECT_EQ(Frame()[4], 0x00);
}

// Each physical page shows the logical page mapped there, whatever lies behind it in the handle:
// a write that runs past a page's end lands in the next physical page's logical page.
TEST(EmsDriver, EachPhysicalPageShowsTheLogicalPageMappedThere) {
  FreshMachine();
  uint16_t h = Allocate(8);
  ASSERT_EQ(MapPages(h, {0, 1, 2, 3}), 0);
  ASSERT_EQ(MapPages(h, {5}), 0);  // physical pages 1 to 3 still show pages 1 to 3
  std::memset(Frame() + 16380, 0x5C, 8);
  ASSERT_EQ(MapPages(h, {1, 6}), 0);
  EXPECT_EQ(Frame()[0], 0x5C) << "page 1 took the bytes past page 5's end";
  EXPECT_EQ(Frame()[3], 0x5C);
  EXPECT_EQ(Frame()[4], 0x00);
  EXPECT_EQ(Frame()[16384], 0x00) << "page 6 lies behind page 5 only in the handle";
  ASSERT_EQ(MapPages(h, {5}), 0);
  EXPECT_EQ(Frame()[16383], 0x5C);

  // A physical page that shows nothing reads 0xFF and keeps no writes.
  Registers unmap;
  unmap.ax = 0x4401;
  unmap.bx = 0xFFFF;
  unmap.dx = h;
  Int86(0x67, unmap);
  ASSERT_EQ(unmap.Ah(), 0);
  EXPECT_EQ(PeekB(FarPtr{16384, kPageFrameSegment}), 0xFF);
  Frame()[16384 + 7] = 0x12;
  ASSERT_EQ(MapPages(h, {0, 6}), 0);
  EXPECT_EQ(Frame()[16384 + 7], 0x00);
}

// A logical page mapped at two places is one page: a write at one shows at the other once the
// next mapping call has been made.
TEST(EmsDriver, APageMappedTwiceIsOnePage) {
  FreshMachine();
  uint16_t h = Allocate(4);
  ASSERT_EQ(MapPages(h, {0, 1, 2, 3}), 0);
  ASSERT_EQ(MapPages(h, {2}), 0);  // physical pages 0 and 2 both show page 2
  Frame()[9] = 0x61;
  ASSERT_EQ(MapPages(h, {2, 1}), 0);
  EXPECT_EQ(Frame()[2 * 16384 + 9], 0x61);
  Frame()[2 * 16384 + 10] = 0x62;
  ASSERT_EQ(MapPages(h, {3}), 0);
  ASSERT_EQ(MapPages(h, {2}), 0);
  EXPECT_EQ(Frame()[9], 0x61);
  EXPECT_EQ(Frame()[10], 0x62);
}

TEST(EmsDriver, MappingBeyondTheHandleFailsAndGrowingKeepsContents) {
  FreshMachine();
  uint16_t h = Allocate(1);
  ASSERT_EQ(MapPages(h, {0}), 0);
  Frame()[100] = 7;
  EXPECT_EQ(MapPages(h, {1}), 0x8A);
  ASSERT_EQ(Ems(0x5100, 3, h).Ah(), 0);
  ASSERT_EQ(MapPages(h, {0, 1, 2}), 0);
  EXPECT_EQ(Frame()[100], 7);
  Frame()[2 * 16384] = 9;
  ASSERT_EQ(MapPages(h, {2}), 0);
  EXPECT_EQ(Frame()[0], 9);
}

TEST(EmsDriver, PagesGivenUpAndTakenAgainAreZero) {
  FreshMachine();
  uint16_t h = Allocate(8);
  ASSERT_EQ(MapPages(h, {7}), 0);
  std::memset(Frame(), 0x5C, 16384);
  ASSERT_EQ(Ems(0x5100, 1, h).Ah(), 0);
  ASSERT_EQ(Ems(0x5100, 8, h).Ah(), 0);
  ASSERT_EQ(MapPages(h, {7}), 0);
  for (int i = 0; i < 16384; i += 1021) ASSERT_EQ(Frame()[i], 0) << i;
  EXPECT_EQ(Frame()[16383], 0);
}

TEST(EmsDriver, ReleasedHandleLeavesNothingMapped) {
  FreshMachine();
  uint16_t h = Allocate(1);
  ASSERT_EQ(MapPages(h, {0}), 0);
  Ems(0x4500, 0, h);
  EXPECT_EQ(PeekB(FarPtr{0, kPageFrameSegment}), 0xFF);
}
