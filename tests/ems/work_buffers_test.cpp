// The work-buffer pool: how many buffers it takes and gives back, and which ones.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "render/compose_fixture.h"
#include "ems/work_buffers.h"
#include "support/program_harness.h"
#include "pc98/dos/machine_calls.h"

namespace {

// A far-heap block of a work buffer, paragraphs included.
constexpr uint32_t kBlockBytes = (kWorkBufferSize + 15) / 16 * 16;

Profile HeapFor(uint32_t buffers, uint32_t spare = 1000) {
  Profile p;
  p.heapBytes = buffers * kBlockBytes + spare;
  return p;
}

std::vector<FarPtr> HeldBuffers() {
  return std::vector<FarPtr>(WorkBufferTable, WorkBufferTable + WorkBufferCount);
}

TEST(WorkBuffers, AcquireTakesWhatTheHeapHoldsAndKeepsTheTableDense) {
  Machine& m = FreshMachine(HeapFor(3));
  WorkBufferCount = 0;
  ASSERT_EQ(WorkBuffersAcquire(), 0);
  EXPECT_EQ(WorkBufferCount, 3);
  EXPECT_EQ(m.heap.BlocksInUse(), 3u);
  for (uint16_t i = 0; i < WorkBufferCount; ++i) {
    EXPECT_FALSE(WorkBufferTable[i].IsNull());
    ASSERT_NE(WorkBuffer(i), nullptr);
    // Every byte of a buffer is usable: writing it all must not touch the next one.
    std::fill_n(WorkBuffer(i), kWorkBufferSize, static_cast<uint8_t>(i + 1));
  }
  for (uint16_t i = 0; i < WorkBufferCount; ++i) {
    EXPECT_EQ(WorkBuffer(i)[0], i + 1);
    EXPECT_EQ(WorkBuffer(i)[kWorkBufferSize - 1], i + 1);
  }
  EXPECT_TRUE(m.console.Output(2).empty());
}

TEST(WorkBuffers, AcquireWithTenHeldAllocatesNothing) {
  Machine& m = FreshMachine();
  // Conventional memory holds fewer than ten 65000-byte blocks, so small blocks stand in for the
  // ten that a roomier machine would hold.
  for (uint16_t i = 0; i < kMaxWorkBuffers; ++i) WorkBufferTable[i] = FarMalloc(16);
  WorkBufferCount = kMaxWorkBuffers;
  const std::vector<FarPtr> before = HeldBuffers();
  const uint32_t blocks = m.heap.BlocksInUse();
  EXPECT_EQ(WorkBuffersAcquire(), 0);
  EXPECT_EQ(WorkBufferCount, kMaxWorkBuffers);
  EXPECT_EQ(m.heap.BlocksInUse(), blocks);
  EXPECT_EQ(HeldBuffers(), before);
}

TEST(WorkBuffers, AcquireAppendsAfterTheBuffersStillHeld) {
  Machine& m = FreshMachine(HeapFor(4));
  WorkBufferCount = 0;
  ASSERT_EQ(WorkBuffersAcquire(), 0);
  ASSERT_EQ(WorkBufferCount, 4);
  const FarPtr first = WorkBufferTable[0];
  WorkBuffersRelease(3);
  ASSERT_EQ(WorkBuffersAcquire(), 0);
  EXPECT_EQ(WorkBufferCount, 4);
  EXPECT_EQ(WorkBufferTable[0], first);
  EXPECT_EQ(m.heap.BlocksInUse(), 4u);
}

TEST(WorkBuffers, ReleaseFreesTheLastButAlwaysKeepsOne) {
  struct Case {
    uint16_t held, n, left;
  };
  const Case cases[] = {{1, 1, 1}, {3, 5, 1}, {3, 1, 2}, {3, 0, 3}, {4, 3, 1}, {5, 65535, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "held " << c.held << ", release " << c.n);
    Machine& m = FreshMachine(HeapFor(c.held));
    WorkBufferCount = 0;
    ASSERT_EQ(WorkBuffersAcquire(), 0);
    ASSERT_EQ(WorkBufferCount, c.held);
    const std::vector<FarPtr> before = HeldBuffers();
    WorkBuffersRelease(c.n);
    EXPECT_EQ(WorkBufferCount, c.left);
    EXPECT_EQ(m.heap.BlocksInUse(), c.left);
    // The buffers kept are the lowest entries, untouched.
    EXPECT_EQ(HeldBuffers(), std::vector<FarPtr>(before.begin(), before.begin() + c.left));
  }
}

TEST(WorkBuffers, ReleaseAllFreesEveryBufferAndAcquireStartsAgainAtEntryZero) {
  Machine& m = FreshMachine(HeapFor(3));
  WorkBufferCount = 0;
  ASSERT_EQ(WorkBuffersAcquire(), 0);
  const uint32_t freeBefore = m.heap.LargestFree();
  WorkBuffersReleaseAll();
  EXPECT_EQ(WorkBufferCount, 0);
  EXPECT_EQ(m.heap.BlocksInUse(), 0u);
  EXPECT_GT(m.heap.LargestFree(), freeBefore);
  ASSERT_EQ(WorkBuffersAcquire(), 0);
  EXPECT_EQ(WorkBufferCount, 3);
  EXPECT_EQ(m.heap.BlocksInUse(), 3u);
  EXPECT_FALSE(WorkBufferTable[0].IsNull());
}

TEST(WorkBuffers, NoBufferAtAllIsReported) {
  Machine& m = FreshMachine(HeapFor(0, kWorkBufferSize - 1));
  WorkBufferCount = 0;
  EXPECT_EQ(WorkBuffersAcquire(), 1);
  EXPECT_EQ(WorkBufferCount, 0);
  EXPECT_EQ(m.console.Output(2), "Failed in allocating a buffer\a\n");
  // Releasing an empty pool is harmless.
  WorkBuffersRelease(1);
  WorkBuffersReleaseAll();
  EXPECT_EQ(WorkBufferCount, 0);
}

}  // namespace

namespace {

TEST(WorkBufferBrackets, StartUpTakesThePoolAndTheLoadPassGivesItBack) {
  FreshMachine();
  TempDir dir;
  const kisswriter::KissSet set = kisswriter::MakeTinySet();
  ASSERT_TRUE(kisswriter::WriteSet(dir.path(), set));
  ASSERT_TRUE(StartPixelStore());
  std::strcpy(CnfDirectory, (dir.path() + "/").c_str());
  std::strcpy(CnfFileName, set.cnfName.c_str());
  ASSERT_EQ(ScanCelFiles(), 0);
  ASSERT_EQ(CountPass(), 0);
  WorkBufferCount = 0;
  ASSERT_EQ(InitDisplay(), 0);
  const uint16_t pool = WorkBufferCount;
  ASSERT_GT(pool, 1);
  ASSERT_EQ(LoadPass(), 0);
  EXPECT_EQ(WorkBufferCount, pool);
}

}  // namespace
