// Set lines: positions, placeholders, continuation lines, the block rule, the limit of ten views,
// and the views that cels name without a set line.
#include "set_fixture.h"

namespace {

// Cel lines for object numbers 0 .. count - 1, all with file A.CEL and the given view digits
// (a cel for all views would raise SetCount to 10).
std::vector<std::string> CelLines(int count, const std::string& views = " :0") {
  std::vector<std::string> lines;
  for (int n = 0; n < count; ++n) lines.push_back("#" + std::to_string(n) + " a.cel" + views);
  return lines;
}

kw::KissSet WithCels(std::vector<std::string> lines) {
  kw::KissSet set = SetTest::SetWithLines(lines);
  set.AddCel("A.CEL", kw::Cel::Filled(4, 2, 2, 1));
  return set;
}

const ObjectRecord& ObjectOf(int number) { return ObjectTable[ObjectNumberMap[number]]; }

TEST_F(SetTest, SetLineGivesPositionsPlaceholdersAndGroup) {
  std::vector<std::string> lines = CelLines(3);
  lines.push_back("$1 10,20 * -5,7");
  ASSERT_EQ(Load(WithCels(lines)).load, 0) << Err();
  EXPECT_EQ(SetCount, 1);
  EXPECT_EQ(SetPaletteGroups[0], 1);
  EXPECT_EQ(ObjectOf(0).x[0], 10);
  EXPECT_EQ(ObjectOf(0).y[0], 20);
  EXPECT_EQ(ObjectOf(1).x[0], 0);
  EXPECT_EQ(ObjectOf(1).y[0], 0);
  EXPECT_EQ(ObjectOf(2).x[0], -5);
  EXPECT_EQ(ObjectOf(2).y[0], 7);
  EXPECT_EQ(Err(), "");
}

TEST_F(SetTest, ContinuationLinesCarryOnWithTheNextObjectNumber) {
  std::vector<std::string> lines = CelLines(5);
  lines.insert(lines.end(), {"$0 1,1 ; two entries, then a comment", "", "; a comment line",
                             "  2,2\t3 , 3", "\t4,4", "$2 9,9", "   8,8 ;last"});
  ASSERT_EQ(Load(WithCels(lines)).load, 0) << Err();
  EXPECT_EQ(SetCount, 2);
  for (int n = 0; n < 4; ++n) EXPECT_EQ(ObjectOf(n).x[0], n + 1) << n;
  EXPECT_EQ(ObjectOf(4).x[0], 0);
  EXPECT_EQ(ObjectOf(2).y[0], 3);
  EXPECT_EQ(ObjectOf(0).x[1], 9);
  EXPECT_EQ(ObjectOf(1).x[1], 8);
  EXPECT_EQ(SetPaletteGroups[1], 2);
  EXPECT_EQ(Err(), "");
}

TEST_F(SetTest, LineThatEndsTheBlockIsActedOn) {
  std::vector<std::string> lines = {"#0 a.cel :0", "$0 5,5", "$0 6,6", "#1 a.cel :0", "x=1", "$0 7,7 8,8"};
  ASSERT_EQ(Load(WithCels(lines)).load, 0) << Err();
  // The cel right after the block is loaded, the syntax error right after it is reported, and the
  // second block is counted on.
  EXPECT_EQ(CelCount, 3);
  EXPECT_EQ(SetCount, 3);
  EXPECT_EQ(ObjectOf(0).x[2], 7);
  EXPECT_EQ(ObjectOf(1).x[2], 8);
  EXPECT_EQ(Err(), "TEST.CNF(6): \aSyntax error\n");
}

TEST_F(SetTest, EntriesPastTheHighestObjectNumberAreIgnored) {
  std::vector<std::string> lines = {"$0 1,1 2,2 3,3", "#0 a.cel :0", "#1 a.cel :0", "$0 4,4 5,5 6,6 7,7 junk"};
  ASSERT_EQ(Load(WithCels(lines)).load, 0) << Err();
  // Before any cel the highest number is 0: the first set line reaches only object number 0,
  // which no cel had named yet.
  EXPECT_EQ(ObjectOf(0).x[0], 0);
  EXPECT_EQ(ObjectOf(0).x[1], 4);
  EXPECT_EQ(ObjectOf(1).x[1], 5);
  EXPECT_EQ(Err(), "");
}

TEST_F(SetTest, EntriesForUnusedNumbersAreSkipped) {
  std::vector<std::string> lines = {"#0 a.cel :0", "#3 a.cel :0", "$0 1,1 2,2 3,3 4,4"};
  ASSERT_EQ(Load(WithCels(lines)).load, 0) << Err();
  EXPECT_EQ(ObjectOf(0).x[0], 1);
  EXPECT_EQ(ObjectOf(3).x[0], 4);
  EXPECT_EQ(ObjectCount, 3);
}

struct SetErrorCase {
  const char* line;
  int code;
  const char* message;
};

void PrintTo(const SetErrorCase& c, std::ostream* out) { *out << c.line; }

class SetLineErrorTest : public SetTest, public ::testing::WithParamInterface<SetErrorCase> {};

TEST_P(SetLineErrorTest, StopsTheLoad) {
  std::vector<std::string> lines = CelLines(3);
  lines.push_back("$0 1,1");
  lines.push_back(GetParam().line);
  lines.push_back("#3 a.cel :0");
  PassResults r = Load(WithCels(lines));
  EXPECT_EQ(r.load, GetParam().code);
  EXPECT_NE(Err().find(GetParam().message), std::string::npos) << Err();
  EXPECT_EQ(CelCount, 4) << "nothing after the error is read";
}

INSTANTIATE_TEST_SUITE_P(Errors, SetLineErrorTest,
                         ::testing::Values(SetErrorCase{"$0 1 2", 2, "TEST.CNF(6): ',' expected\n"},
                                           SetErrorCase{"$0 1;2", 2, "TEST.CNF(6): ',' expected\n"},
                                           SetErrorCase{"$0 1,1 x", 2, "TEST.CNF(6): '*' or digit expected\n"},
                                           SetErrorCase{"  1,1 ?", 2, "TEST.CNF(6): '*' or digit expected\n"}));

TEST_F(SetTest, EleventhSetLineIsTooManySets) {
  std::vector<std::string> lines = CelLines(1);
  for (int s = 0; s < 11; ++s) lines.push_back("$0 " + std::to_string(s) + ",0");
  PassResults r = Load(WithCels(lines));
  EXPECT_EQ(r.load, 1);
  EXPECT_EQ(Err(), "TEST.CNF(13): Too many sets\n");
  EXPECT_EQ(SetCount, 10);
  EXPECT_EQ(ObjectOf(0).x[9], 9);
}

TEST_F(SetTest, ViewsNamedByCelsOnlyTakeTheFirstViewsPositions) {
  std::vector<std::string> lines = {"#0 a.cel :0", "#1 a.cel :1 2", "#2 a.cel :7"};
  lines.insert(lines.end(), {"$3 1,10 2,20 3,30", "$4 4,40 5,50 6,60", "$5 7,70 8,80 9,90"});
  ASSERT_EQ(Load(WithCels(lines)).load, 0) << Err();
  EXPECT_EQ(SetCount, 8);
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(ObjectOf(n).x[7], n + 1);
    EXPECT_EQ(ObjectOf(n).y[7], (n + 1) * 10);
    for (int view = 3; view < 7; ++view) EXPECT_EQ(ObjectOf(n).x[view], 0);
  }
  // The added view keeps its palette group: 0 from program start.
  EXPECT_EQ(SetPaletteGroups[7], 0);
  EXPECT_EQ(SetPaletteGroups[2], 5);
}

TEST_F(SetTest, SetLinesReachTheLastOfManyObjectNumbers) {
  // 32500 entries over continuation lines: only numbers that cels use take positions, and the
  // entry loop stops at the highest of them.
  std::vector<std::string> lines = {"#0 a.cel :0", "#32499 a.cel :0"};
  std::string line = "$0 5,6";
  for (int n = 1; n < 32500 + 10; ++n) {
    line += " 7,8";
    if (line.size() > 240) {
      lines.push_back(line);
      line = " ";
    }
  }
  lines.push_back(line);
  ASSERT_EQ(Load(WithCels(lines)).load, 0) << Err();
  EXPECT_EQ(ObjectOf(0).x[0], 5);
  EXPECT_EQ(ObjectOf(32499).x[0], 7);
  EXPECT_EQ(ObjectOf(32499).y[0], 8);
  EXPECT_EQ(Err(), "");
}

}  // namespace
