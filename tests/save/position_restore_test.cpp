// Reading one set view's positions and palette group back from the file: the view's own set line,
// a view without one taking view 0's from the file, and the file's errors.
#include <filesystem>
#include <string>
#include <vector>

#include "save_fixture.h"
#include "cnf/position_restore.h"

namespace {

// Objects 0 to 2 in views 0 to 3; set lines for views 0 and 1 only.
const std::vector<std::string> kLines = {"#0 a.cel :0 1 2 3", "#1 a.cel :0 1 2 3", "#2 a.cel :0 1 2 3",
                                         "$4 10,20 * 30,40", "$6 50,60", "  70,80 90,100"};

class Restore : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    ASSERT_EQ(Load(Lines(kLines)).load, 0) << Err();
    ASSERT_EQ(SetCount, 4);
    // Moved by the user everywhere, and every view given another group.
    for (int number = 0; number < 3; ++number) {
      for (int view = 0; view < 4; ++view) {
        Object(number).x[view] = static_cast<int16_t>(500 + view);
        Object(number).y[view] = static_cast<int16_t>(600 + number);
      }
    }
    for (int view = 0; view < 4; ++view) SetPaletteGroups[view] = 9;
  }

  static std::vector<int> Positions(int view) {
    std::vector<int> xy;
    for (int number = 0; number < 3; ++number) {
      xy.push_back(ObjectOf(number).x[view]);
      xy.push_back(ObjectOf(number).y[view]);
    }
    return xy;
  }
};

TEST_F(Restore, AViewWithASetLineTakesItsPositionsAndGroup) {
  ASSERT_EQ(RestoreSetPositions(1), 0);

  EXPECT_EQ(Positions(1), (std::vector<int>{50, 60, 70, 80, 90, 100}));
  EXPECT_EQ(SetPaletteGroups[1], 6);
  EXPECT_EQ(Positions(0), (std::vector<int>{500, 600, 500, 601, 500, 602})) << "other views keep their moves";
  EXPECT_EQ(SetPaletteGroups[0], 9);
  EXPECT_EQ(Err(), "");
}

TEST_F(Restore, AViewWithoutASetLineTakesViewZerosFromTheFile) {
  ASSERT_EQ(RestoreSetPositions(3), 0);

  EXPECT_EQ(Positions(3), (std::vector<int>{10, 20, 0, 0, 30, 40}));
  EXPECT_EQ(SetPaletteGroups[3], 4);
  // View 0 itself keeps what the user made of it.
  EXPECT_EQ(Positions(0), (std::vector<int>{500, 600, 500, 601, 500, 602}));
  EXPECT_EQ(SetPaletteGroups[0], 9);
}

TEST_F(Restore, ViewZeroOfAFileWithoutSetLinesGoesToTheCorner) {
  ASSERT_TRUE(kw::WriteText(dir.File("TEST.CNF"), Crlf({"%P0.KCF", "#0 a.cel :0 1 2 3", "#1 a.cel", "#2 a.cel"})));

  ASSERT_EQ(RestoreSetPositions(0), 0);

  EXPECT_EQ(Positions(0), (std::vector<int>{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(SetPaletteGroups[0], 9);
}

TEST_F(Restore, ABadEntryIsReportedAndWhatWasReadBeforeItStays) {
  ASSERT_TRUE(kw::WriteText(dir.File("TEST.CNF"), Crlf({"%P0.KCF", "; changed since", "$2 10,20 x", "$3 1,1"})));

  ASSERT_EQ(RestoreSetPositions(0), 0);

  EXPECT_EQ(Positions(0), (std::vector<int>{10, 20, 0, 0, 0, 0}));
  EXPECT_EQ(SetPaletteGroups[0], 2);
  EXPECT_EQ(Err(), "TEST.CNF(3): '*' or digit expected\n");
}

TEST_F(Restore, AFileThatDoesNotOpenChangesNothing) {
  std::filesystem::remove(dir.File("TEST.CNF"));

  EXPECT_EQ(RestoreSetPositions(1), 1);

  EXPECT_EQ(Positions(1), (std::vector<int>{501, 600, 501, 601, 501, 602}));
  EXPECT_EQ(SetPaletteGroups[1], 9);
  EXPECT_EQ(Err(), "") << "the viewer shows the failure, not the console behind it";
}

TEST_F(Restore, ReadsBackWhatWasSaved) {
  Object(1).x[1] = 77;
  ASSERT_EQ(WriteCnf(0, 0), 0) << Err();
  Object(1).x[1] = 0;

  ASSERT_EQ(RestoreSetPositions(1), 0);

  EXPECT_EQ(ObjectOf(1).x[1], 77);
  EXPECT_EQ(SetPaletteGroups[1], 9);
}

}  // namespace
