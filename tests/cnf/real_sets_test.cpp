// Every configuration of the real sets beside the project loads with sane counts.
#include <filesystem>

#include "set_fixture.h"

namespace {

TEST_F(SetTest, RealSetsLoad) {
  SKIP_WITHOUT_KISS_SETS();
  int loaded = 0;
  for (const auto& entry : std::filesystem::directory_iterator(KissSetsDir())) {
    if (!entry.is_directory()) continue;
    for (const auto& file : std::filesystem::directory_iterator(entry.path())) {
      std::string name = file.path().filename().string();
      if (file.path().extension() != ".CNF" && file.path().extension() != ".cnf") continue;
      SCOPED_TRACE(file.path().string());
      StartMachine();
      UseCnf(entry.path().string() + "/", name);
      PassResults r = RunPasses();
      ASSERT_EQ(r.load, 0) << Err();
      EXPECT_GT(CelCount, 1);
      EXPECT_GT(ObjectCount, 1);
      EXPECT_GE(PaletteFileCount, 1);
      EXPECT_GT(ColorCount, 1);
      EXPECT_LE(ColorCount, 256);
      EXPECT_GE(SetCount, 1);
      EXPECT_LE(SetCount, 10);
      EXPECT_EQ(LoadWarnings, 0) << Err();
      // Every stored cel lies inside the store and belongs to an object.
      for (uint16_t c = 1; c < CelCount; ++c) {
        const CelRecord& cel = CelTable[c];
        EXPECT_TRUE(cel.depth == 4 || cel.depth == 8) << c;
        EXPECT_GE(cel.objectIndex, 1);
        EXPECT_LT(cel.objectIndex, ObjectCount);
        uint64_t end = uint64_t{cel.pixelPage} * kEmsPageBytes + cel.pixelOffset +
                       kw::CelPixelBytes(cel.depth, cel.width, cel.height);
        EXPECT_LE(end, uint64_t{EmsPagesAllocated} * kEmsPageBytes) << c;
      }
      ++loaded;
    }
  }
  EXPECT_GT(loaded, 0);
}

}  // namespace
