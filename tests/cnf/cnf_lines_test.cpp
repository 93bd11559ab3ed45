// Playfield and border lines, ignored and bad lines, the limits of the counting pass, FKiSS
// detection, and the values a load starts from.
#include "set_fixture.h"

namespace {

struct PlayfieldCase {
  const char* line;
  int code;
  uint16_t width, height;
};

void PrintTo(const PlayfieldCase& c, std::ostream* out) { *out << c.line; }

class PlayfieldTest : public SetTest, public ::testing::WithParamInterface<PlayfieldCase> {};

TEST_P(PlayfieldTest, ReadsWidthAndHeight) {
  const PlayfieldCase& c = GetParam();
  PassResults r = Load(SetWithLines({c.line}));
  EXPECT_EQ(r.load, c.code);
  EXPECT_EQ(PlayfieldWidth, c.width);
  EXPECT_EQ(PlayfieldHeight, c.height);
  EXPECT_EQ(Err(), c.code ? "TEST.CNF(2): Bad format\n" : "");
}

INSTANTIATE_TEST_SUITE_P(Lines, PlayfieldTest,
                         ::testing::Values(PlayfieldCase{"(640 x 400)", 0, 640, 400},
                                           PlayfieldCase{"(640,400", 0, 640, 400},
                                           PlayfieldCase{"( 800;600", 1, 800, 320},
                                           PlayfieldCase{"(640)", 1, 640, 320},
                                           PlayfieldCase{"(", 1, 0, 320}));

TEST_F(SetTest, BorderLineTakesTheNumberRightAfterTheBracket) {
  const std::pair<const char*, uint16_t> cases[] = {{"[5", 5}, {"[ 5", 0}, {"[12;x", 12}, {"[", 0}};
  for (const auto& [line, colour] : cases) {
    StartMachine();
    ASSERT_EQ(Load(SetWithLines({line})).load, 0) << line;
    EXPECT_EQ(BorderColorIndex, colour) << line;
  }
}

TEST_F(SetTest, ValuesBeforeALoad) {
  ASSERT_EQ(Load(SetWithLines({})).load, 0) << Err();
  EXPECT_EQ(PlayfieldWidth, 448);
  EXPECT_EQ(PlayfieldHeight, 320);
  EXPECT_EQ(BorderColorIndex, 5);
  EXPECT_EQ(SetCount, 0);
  EXPECT_EQ(PaletteGroupCount, 10);
  EXPECT_EQ(ObjectCount, 1);
  EXPECT_EQ(CelCount, 1);
}

TEST_F(SetTest, BadLinesAreReportedWithTheirNumberAndLoadingGoesOn) {
  kw::KissSet set = SetWithLines({"x=1", "   ", "  ; indented comment", "=ignored", ";plain", "  #0 a.cel",
                                  "\t?", "#0 a.cel"});
  set.AddCel("A.CEL", kw::Cel::Filled(4, 2, 2, 1));
  ASSERT_EQ(Load(set).load, 0);
  EXPECT_EQ(Err(), "TEST.CNF(2): \aSyntax error\nTEST.CNF(7): \aSyntax error\nTEST.CNF(8): \aSyntax error\n");
  EXPECT_EQ(CelCount, 2);
}

// A configuration of `cels` cel lines over `objects` object numbers.
kw::KissSet ManyCels(int cels, int objects) {
  kw::KissSet set;
  set.cnf.Palette("P0.KCF");
  for (int i = 0; i < cels; ++i) set.cnf.Cel({.object = i % objects, .file = "A.CEL"});
  set.AddPalette("P0.KCF", SetTest::GreyPalette(16));
  set.AddCel("A.CEL", kw::Cel::Filled(4, 2, 2, 1));
  return set;
}

struct LimitCase {
  int cels, objects;
  int code;
  const char* message;  // "" = the load succeeds
};

void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.cels << " cels, " << c.objects << " objects"; }

class CountLimitTest : public SetTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(CountLimitTest, StopsTheCountingPass) {
  const LimitCase& c = GetParam();
  PassResults r = Load(ManyCels(c.cels, c.objects));
  if (*c.message) {
    EXPECT_EQ(r.count, c.code);
    EXPECT_EQ(Err(), c.message);
    EXPECT_EQ(r.load, -1);
  } else {
    ASSERT_EQ(r.load, 0) << Err();
    EXPECT_EQ(CelCount, c.cels + 1);
    EXPECT_EQ(ObjectCount, c.objects + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Limits, CountLimitTest,
                         ::testing::Values(LimitCase{1298, 1298, 0, ""},
                                           LimitCase{1299, 1299, 1, "TEST.CNF(1300): Too many Objects\n"},
                                           LimitCase{2952, 7, 0, ""},
                                           LimitCase{2953, 7, 2, "TEST.CNF(2954): Too many Cells\n"}));

TEST_F(SetTest, ObjectNumbersOutsideTheMapStopTheCountingPass) {
  const std::pair<const char*, const char*> cases[] = {
      {"#32500 a.cel", "TEST.CNF(3): Object Number Too Large\n"},
      {"#99999 a.cel", "TEST.CNF(3): Object Number Too Large\n"},
      {"#-1 a.cel", "TEST.CNF(3): Negative Object Number\n"},
      {"#-40000 a.cel", "TEST.CNF(3): Negative Object Number\n"}};
  for (const auto& [line, message] : cases) {
    StartMachine();
    kw::KissSet set = SetWithLines({"#1 a.cel", line});
    set.AddCel("A.CEL", kw::Cel::Filled(4, 2, 2, 1));
    EXPECT_EQ(Load(set).count, 4) << line;
    EXPECT_EQ(Err(), message);
  }
}

TEST_F(SetTest, FkissLinesSwitchFkissOnUnlessDisabled) {
  for (uint16_t disabled : {uint16_t{0}, kFlagFkissDisabled}) {
    StartMachine();
    ViewerFlags |= disabled;
    ASSERT_EQ(Load(SetWithLines({";@ EventHandler", ";@eventhandlerx"})).load, 0) << Err();
    EXPECT_EQ((ViewerFlags & kFlagFkissActive) != 0, disabled == 0);
  }
  StartMachine();
  ASSERT_EQ(Load(SetWithLines({";@EVENT HANDLER", "; @EventHandler"})).load, 0);
  EXPECT_EQ(ViewerFlags & kFlagFkissActive, 0);
}

TEST_F(SetTest, MissingConfigurationIsReportedByBothPasses) {
  UseCnf(SetDir(), "NONE.CNF");
  EXPECT_EQ(ScanCelFiles(), 0);
  EXPECT_EQ(CountPass(), 1);
  EXPECT_EQ(Err(), "Can't open " + SetDir() + "NONE.CNF\n");
}

TEST_F(SetTest, SmallHeapGivesNotEnoughMemory) {
  // The counting array alone needs 65000 bytes.
  Profile small;
  small.heapBytes = 60 * 1024;
  StartMachine(small);
  kw::KissSet set = SetWithLines({"#0 a.cel"});
  set.AddCel("A.CEL", kw::Cel::Filled(4, 2, 2, 1));
  PassResults r = Load(set);
  EXPECT_EQ(r.scan, 0);
  EXPECT_EQ(r.count, 1);
  EXPECT_EQ(Err(), "Not enough memory\n");

  small.heapBytes = 0;
  StartMachine(small);
  UseCnf(SetDir(), "TEST.CNF");
  EXPECT_EQ(ScanCelFiles(), 1);
  EXPECT_EQ(Err(), "Not enough memory\n");
}

TEST_F(SetTest, ResetCelStoreEmptiesTheStoreForAnotherLoad) {
  kw::KissSet set = SetWithLines({"#0 a.cel", "#1 b.cel"});
  set.AddCel("A.CEL", kw::Cel::Filled(8, 100, 100, 1)).AddCel("B.CEL", kw::Cel::Filled(8, 200, 100, 2));
  ASSERT_EQ(Load(set).load, 0) << Err();
  EXPECT_EQ(CelFileCount, 2);
  EXPECT_EQ(EmsPagesAllocated, 2);
  int32_t freeWhileLoaded = EmsFreePages();

  // Opening another configuration gives back the work buffers before it counts.
  WorkBuffersReleaseAll();
  ASSERT_EQ(ResetCelStore(), 0);
  EXPECT_EQ(EmsPagesAllocated, 0);
  EXPECT_EQ(CelFileCount, 0);
  EXPECT_EQ(CelCount, 1);
  EXPECT_EQ(EmsFreePages(), freeWhileLoaded + 1);

  ASSERT_EQ(CountPass(), 0);
  ASSERT_EQ(LoadPass(), 0) << Err();
  EXPECT_EQ(CelFileCount, 2);
  EXPECT_EQ(EmsPagesAllocated, 2);
  EXPECT_EQ(StoredCel(2)[0], 2);
}

}  // namespace
