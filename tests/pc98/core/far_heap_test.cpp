// The far heap hands out paragraphs of conventional memory and can run out.
#include <gtest/gtest.h>

#include "pc98/core/far_heap.h"
#include "support/program_harness.h"
#include "pc98/dos/machine_calls.h"

TEST(FarHeap, RunsOutAtItsConfiguredSize) {
  Profile small;
  small.heapBytes = 200 * 1024;
  FreshMachine(small);
  int buffers = 0;
  while (!FarMalloc(65000).IsNull()) ++buffers;
  EXPECT_EQ(buffers, 3);
}

TEST(FarHeap, FreedNeighboursJoinAgain) {
  FarHeap heap(0x10000, 3 * 1024);
  FarPtr a = heap.Allocate(1024), b = heap.Allocate(1024), c = heap.Allocate(1024);
  ASSERT_FALSE(c.IsNull());
  EXPECT_TRUE(heap.Allocate(16).IsNull());
  heap.Free(a);
  heap.Free(c);
  EXPECT_EQ(heap.LargestFree(), 1024u);
  heap.Free(b);
  EXPECT_EQ(heap.LargestFree(), 3u * 1024);
  EXPECT_EQ(heap.BlocksInUse(), 0u);
}

TEST(FarHeap, BlocksAreParagraphAlignedRam) {
  FreshMachine();
  FarPtr p = FarMalloc(10);
  EXPECT_EQ(p.Linear() % 16, 0u);
  uint8_t* host = FarToHost(p);
  ASSERT_NE(host, nullptr);
  host[3] = 0x5A;
  EXPECT_EQ(PeekB(p + 3), 0x5A);
}
