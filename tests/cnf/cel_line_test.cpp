// Cel lines: object numbers, fix values, palette numbers, set views, comments and dropped cels.
#include "set_fixture.h"

namespace {

struct CelLineCase {
  const char* line;
  int16_t fix;
  uint8_t palette;
  uint16_t setMask;  // 0: the cel is dropped
  const char* message;  // expected on standard error, or ""
};

void PrintTo(const CelLineCase& c, std::ostream* out) { *out << c.line; }

class CelLineTest : public SetTest, public ::testing::WithParamInterface<CelLineCase> {};

TEST_P(CelLineTest, ReadsEveryPart) {
  const CelLineCase& c = GetParam();
  kw::KissSet set = SetWithLines({"%P1.KCF", c.line});
  set.AddPalette("P1.KCF", GreyPalette(16));
  set.AddCel("SHIRT.CEL", kw::Cel::Filled(4, 6, 4, 1));
  PassResults r = Load(set);
  ASSERT_EQ(r.load, 0) << Err();

  // Object number 12 always becomes object 1, whether its cel is kept or not.
  ASSERT_EQ(ObjectCount, 2);
  EXPECT_EQ(HighestObjectNumber, 12);
  EXPECT_EQ(ObjectNumberMap[12], 1);
  EXPECT_EQ(ObjectTable[1].fix, c.fix);
  if (c.setMask == 0) {
    EXPECT_EQ(CelCount, 1);
  } else {
    ASSERT_EQ(CelCount, 2);
    EXPECT_EQ(CelTable[1].objectIndex, 1);
    EXPECT_EQ(CelTable[1].setMask, c.setMask);
    EXPECT_EQ(CelTable[1].paletteFile, c.palette);
    EXPECT_EQ(CelTable[1].line, 3);
    EXPECT_EQ(CelTable[1].width, 6);
  }
  if (*c.message) {
    EXPECT_NE(Err().find(c.message), std::string::npos) << Err();
  } else {
    EXPECT_EQ(Err(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CelLineTest,
    ::testing::Values(
        CelLineCase{"#12.3 shirt.cel *1 : 0 2 5", 3, 1, 0b100101, ""},
        CelLineCase{"#12 shirt.cel", 0, 0, 0x3FF, ""},
        CelLineCase{"#12 shirt.cel :", 0, 0, 0, ""},
        CelLineCase{"#12.7 shirt.cel :", 7, 0, 0, ""},
        CelLineCase{"#12 shirt.cel :012", 0, 0, 0b111, ""},
        CelLineCase{"#12 shirt.cel :9 x 3", 0, 0, 0x200, ""},
        CelLineCase{"#12\tshirt.cel\t*1\t;comment :3", 0, 1, 0x3FF, ""},
        CelLineCase{"#12 shirt.cel *2 :1", 0, 0, 0b10, "TEST.CNF(3): Bad palette number. Regarding as 0\n"},
        CelLineCase{"#12 shirt.cel *-1", 0, 0, 0x3FF, "TEST.CNF(3): Bad palette number. Regarding as 0\n"},
        // The ";" right after a name belongs to it: the file is "SHIRT.CEL;COMMENT".
        CelLineCase{"#12 shirt.cel;comment", 0, 0, 0, "SHIRT.CEL;COMMENT' Open error!\n"},
        CelLineCase{"#12 missing.cel :1", 0, 0, 0, "MISSING.CEL' Open error!\n\aIgnoring the unloaded cells.\n"}));

TEST_F(SetTest, FirstNonZeroFixOfAnObjectWins) {
  kw::KissSet set = SetWithLines({"#3 a.cel", "#3.5 a.cel", "#3.7 a.cel", "#4.2 a.cel"});
  set.AddCel("A.CEL", kw::Cel::Filled(4, 2, 2, 1));
  ASSERT_EQ(Load(set).load, 0) << Err();
  EXPECT_EQ(ObjectTable[ObjectNumberMap[3]].fix, 5);
  EXPECT_EQ(ObjectTable[ObjectNumberMap[4]].fix, 2);
  EXPECT_EQ(CelCount, 5);
}

TEST_F(SetTest, ObjectExtentAndSetMaskGatherTheirCels) {
  kw::Cel wide = kw::Cel::Filled(4, 30, 5, 1);
  wide.xOffset = 10;
  kw::Cel tall = kw::Cel::Filled(8, 4, 40, 1);
  tall.yOffset = 7;
  kw::KissSet set = SetWithLines({"#0 wide.cel :1", "#0 tall.cel :3", "#0 gone.cel :5"});
  set.AddCel("WIDE.CEL", wide).AddCel("TALL.CEL", tall);
  ASSERT_EQ(Load(set).load, 0) << Err();
  const ObjectRecord& o = ObjectTable[1];
  EXPECT_EQ(o.width, 40);
  EXPECT_EQ(o.height, 47);
  // The cel whose file did not open is dropped, but its views were already counted.
  EXPECT_EQ(o.setMask, 0b101010);
  EXPECT_EQ(UsedSetMask, 0b101010);
  EXPECT_EQ(CelCount, 3);
  EXPECT_EQ(LoadWarnings & kWarnUnloadedCels, kWarnUnloadedCels);
}

TEST_F(SetTest, ObjectNumbersMapInOrderOfFirstUse) {
  kw::KissSet set = SetWithLines({"#5 a.cel", "#0 a.cel", "#32499 a.cel", "#5 a.cel"});
  set.AddCel("A.CEL", kw::Cel::Filled(4, 2, 2, 1));
  ASSERT_EQ(Load(set).load, 0) << Err();
  EXPECT_EQ(ObjectCount, 4);
  EXPECT_EQ(HighestObjectNumber, 32499);
  ASSERT_EQ(ObjectNumberMapSize, 32500);
  EXPECT_EQ(ObjectNumberMap[5], 1);
  EXPECT_EQ(ObjectNumberMap[0], 2);
  EXPECT_EQ(ObjectNumberMap[32499], 3);
  int unused = 0;
  for (int n = 0; n < 32500; ++n) unused += ObjectNumberMap[n] == -1;
  EXPECT_EQ(unused, 32497);
  EXPECT_EQ(CelTable[4].objectIndex, 1);
}

TEST_F(SetTest, LastLineWithoutLineEndIsLoadedOnce) {
  kw::KissSet set = SetWithLines({"$0 1,2"});
  set.cnfName = "BUILT.CNF";
  set.AddText("TEST.CNF", set.cnf.Text() + "#0 a.cel");
  set.AddCel("A.CEL", kw::Cel::Filled(4, 2, 2, 1));
  ASSERT_TRUE(kw::WriteSet(dir.path(), set));
  UseCnf(SetDir(), "TEST.CNF");
  ASSERT_EQ(RunPasses().load, 0) << Err();
  EXPECT_EQ(CelCount, 2);
  EXPECT_EQ(ObjectCount, 2);
  EXPECT_EQ(LineNumber, 3);
}

}  // namespace
