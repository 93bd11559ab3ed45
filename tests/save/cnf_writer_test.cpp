// Writing the positions back into the configuration: the lines kept in their order, the set lines
// made again with "*" where a view has nothing to say, the breaking of long set lines, the backup
// names, and the playfield origin taken off.
#include <string>
#include <vector>

#include "save_fixture.h"
#include "cnf/position_restore.h"

namespace {

TEST_F(SaveTest, KeepsEveryOtherLineInItsPlaceAndMakesTheSetLinesAgain) {
  const kw::KissSet set = Lines({
      "; Shift-JIS comment: \x82\xA0",
      "(448,320)",
      "[3",
      "#0 a.cel :0 1",
      "#1.5 a.cel *0 :0 1 ;@ a cel comment",
      "#2 a.cel :1",
      "$0 10,20",
      "  0,0 30,40",
      "; between the set lines",
      "$1 * -5,7",
      "  -1,-2",
      "#3 a.cel :0",
      ";@EventHandler",
      ";@initialize()",
      "",
      "=",
  });
  ASSERT_EQ(Load(set).load, 0) << Err();

  ASSERT_EQ(WriteCnf(0, 0), 0) << Err();

  // Object 1 at the corner is "*"; object 2 is not in view 0, so its 30,40 is not kept; the old
  // continuation lines go with their set lines, whatever their first entry.
  EXPECT_EQ(File("TEST.CNF"), Crlf({
                                  "%P0.KCF",
                                  "; Shift-JIS comment: \x82\xA0",
                                  "(448,320)",
                                  "[3",
                                  "#0 a.cel :0 1",
                                  "#1.5 a.cel *0 :0 1 ;@ a cel comment",
                                  "#2 a.cel :1",
                                  "$0 10,20 * * *",
                                  "$1 * -5,7 -1,-2 *",
                                  "; between the set lines",
                                  "#3 a.cel :0",
                                  ";@EventHandler",
                                  ";@initialize()",
                                  "",
                                  "=",
                              }));
  EXPECT_EQ(File("TEST.BAK"), set.cnf.Text());
  EXPECT_EQ(Names(), (std::vector<std::string>{"A.CEL", "P0.KCF", "TEST.BAK", "TEST.CNF"}));
}

TEST_F(SaveTest, WritesPlayfieldPositionsWhateverTheCanvasOriginAndStarsForTheCornerAndHiddenObjects) {
  const std::vector<std::string> cels = {"#0 a.cel :0 1", "#1 a.cel :0 1", "#3 a.cel :1"};
  std::vector<std::string> lines = cels;
  lines.insert(lines.end(), {"$2 1,2 3,4 * 5,6", "$0 7,8 9,10 * 11,12"});
  ASSERT_EQ(Load(Lines(lines)).load, 0) << Err();
  // As the layout leaves them: canvas coordinates with the playfield at (96, 80).
  for (int number : {0, 1, 3}) {
    for (int view = 0; view < 2; ++view) {
      Object(number).x[view] = static_cast<int16_t>(Object(number).x[view] + 96);
      Object(number).y[view] = static_cast<int16_t>(Object(number).y[view] + 80);
    }
  }
  // Moved back exactly onto the playfield's corner.
  Object(1).x[1] = 96;
  Object(1).y[1] = 80;

  ASSERT_EQ(WriteCnf(96, 80), 0) << Err();

  // Number 2 has no cel; object 3 is not in view 0.
  std::vector<std::string> expected = {"%P0.KCF"};
  expected.insert(expected.end(), cels.begin(), cels.end());
  expected.insert(expected.end(), {"$2 1,2 3,4 * *", "$0 7,8 * * 11,12"});
  EXPECT_EQ(File("TEST.CNF"), Crlf(expected));
}

TEST_F(SaveTest, AViewNoCelNamesIsItsGroupAndOneStar) {
  // Views 0 and 2 are named; view 1 has a set line but no cel.
  ASSERT_EQ(Load(Lines({"#0 a.cel :0 2", "$3 1,1", "$4 2,2", "$5 3,3"})).load, 0) << Err();

  ASSERT_EQ(WriteCnf(0, 0), 0) << Err();

  EXPECT_EQ(File("TEST.CNF"), Crlf({"%P0.KCF", "#0 a.cel :0 2", "$3 1,1", "$4 *", "$5 3,3"}));
}

TEST_F(SaveTest, AViewACelNamesWithoutASetLineIsWrittenWithViewZerosPositions) {
  ASSERT_EQ(Load(Lines({"#0 a.cel :0 2", "$3 1,1"})).load, 0) << Err();
  ASSERT_EQ(SetCount, 3);

  ASSERT_EQ(WriteCnf(0, 0), 0) << Err();

  EXPECT_EQ(File("TEST.CNF"), Crlf({"%P0.KCF", "#0 a.cel :0 2", "$3 1,1", "$0 *", "$0 1,1"}));
}

TEST_F(SaveTest, BreaksASetLineAfterTheEntryThatMakesItSeventyOneCharacters) {
  std::vector<std::string> lines;
  for (int n = 0; n <= 40; ++n) lines.push_back("#" + std::to_string(n) + " a.cel :0");
  lines.push_back("$0");
  ASSERT_EQ(Load(Lines(lines)).load, 0) << Err();
  ASSERT_EQ(HighestObjectNumber, 40);
  // Eight characters an entry but for two: the first line reaches 71 exactly with object 8's
  // entry, the second 70 with object 17's and so takes object 18's as well.
  for (int n = 0; n <= 40; ++n) {
    Object(n).x[0] = 100;
    Object(n).y[0] = 200;
  }
  Object(8).x[0] = 1, Object(8).y[0] = 23;
  Object(17).x[0] = 12, Object(17).y[0] = 45;

  ASSERT_EQ(WriteCnf(0, 0), 0) << Err();

  auto entries = [](int from, int to) {
    std::string text;
    for (int n = from; n <= to; ++n) text += n == 8 ? " 1,23" : n == 17 ? " 12,45" : " 100,200";
    return text;
  };
  const std::vector<std::string> setLines = {"$0" + entries(0, 8), entries(9, 18), entries(19, 27), entries(28, 36),
                                             entries(37, 40)};
  ASSERT_EQ(setLines[0].size(), 71u);
  ASSERT_EQ(setLines[1].size(), 78u);
  std::vector<std::string> expected = {"%P0.KCF"};
  expected.insert(expected.end(), lines.begin(), lines.end() - 1);
  expected.insert(expected.end(), setLines.begin(), setLines.end());
  EXPECT_EQ(File("TEST.CNF"), Crlf(expected));

  // And the file reads back as it was saved.
  ASSERT_EQ(Reload().load, 0) << Err();
  EXPECT_EQ(ObjectOf(17).x[0], 12);
  EXPECT_EQ(ObjectOf(40).y[0], 200);
}

TEST_F(SaveTest, ALineLongerThanTheBufferIsCopiedWhole) {
  // Lines of 300 characters are read in two pieces; neither may be cut off or taken for a line
  // of its own, though the second piece of the last one looks like an old continuation line.
  const std::string before = ";" + std::string(299, 'c');
  const std::string after = ";" + std::string(252, 'd') + " 12,34" + std::string(41, 'e');
  ASSERT_EQ(Load(Lines({before, "#0 a.cel :0", "$0 5,6", after})).load, 0) << Err();

  ASSERT_EQ(WriteCnf(0, 0), 0) << Err();

  EXPECT_EQ(File("TEST.CNF"), Crlf({"%P0.KCF", before, "#0 a.cel :0", "$0 5,6", after}));
}

// The loader, the restore and the writer all take a line longer than the buffer for one line:
// a "$" that opens the comment's second piece is not a set line to any of them.
TEST_F(SaveTest, ALongCommentIsOneLineToTheLoaderTheRestoreAndTheWriter) {
  std::string comment = ";" + std::string(252, 'c') + "$7 99,99";
  comment += std::string(600 - comment.size(), 'c');
  ASSERT_EQ(comment[253], '$');
  const std::vector<std::string> lines = {comment, "#0 a.cel :0 1", "$2 5,6", "$3 7,8"};
  ASSERT_EQ(Load(Lines(lines)).load, 0) << Err();
  EXPECT_EQ(Err(), "");
  ASSERT_EQ(SetCount, 2);
  EXPECT_EQ(SetPaletteGroups[0], 2);
  EXPECT_EQ(ObjectOf(0).x[0], 5);
  EXPECT_EQ(ObjectOf(0).x[1], 7);

  for (int view = 0; view < 2; ++view) {
    Object(0).x[view] = 300;
    SetPaletteGroups[view] = 9;
  }
  ASSERT_EQ(RestoreSetPositions(0), 0);
  ASSERT_EQ(RestoreSetPositions(1), 0);
  EXPECT_EQ(ObjectOf(0).x[0], 5);
  EXPECT_EQ(SetPaletteGroups[0], 2);
  EXPECT_EQ(ObjectOf(0).x[1], 7);
  EXPECT_EQ(SetPaletteGroups[1], 3);

  ASSERT_EQ(WriteCnf(0, 0), 0) << Err();
  std::vector<std::string> saved = {"%P0.KCF"};
  saved.insert(saved.end(), lines.begin(), lines.end());
  EXPECT_EQ(File("TEST.CNF"), Crlf(saved));
  EXPECT_EQ(Err(), "");
}

TEST_F(SaveTest, ALineWithANulByteIsCopiedWholeAndKeepsTheNextLineApart) {
  // The readers see such a line end at the NUL; the bytes after it, and the line end, are still
  // the file's, and the cel line after it must not become part of a comment.
  using namespace std::string_literals;
  const std::string before = "; damaged\0 comment"s;
  const std::string after = "\0; the rest"s;
  ASSERT_EQ(Load(Lines({before, "#0 a.cel :0", "#1 a.cel :0", "$0 5,6", after})).load, 0) << Err();

  ASSERT_EQ(WriteCnf(0, 0), 0) << Err();

  EXPECT_EQ(File("TEST.CNF"), Crlf({"%P0.KCF", before, "#0 a.cel :0", "#1 a.cel :0", "$0 5,6 *", after}));
  ASSERT_EQ(Reload().load, 0) << Err();
  EXPECT_EQ(CelCount, 3);
}

TEST_F(SaveTest, AFileWithoutSetLinesGetsThemAtItsEndAfterALastLineWithoutLineEnd) {
  const kw::KissSet set = Lines({"#0 a.cel :0"});
  ASSERT_TRUE(kw::WriteSet(dir.path(), set));
  const std::string text = set.cnf.Text();
  ASSERT_TRUE(kw::WriteText(dir.File("TEST.CNF"), text.substr(0, text.size() - 2)));
  UseCnf(SetDir(), "TEST.CNF");
  ASSERT_EQ(RunPasses().load, 0) << Err();
  Object(0).x[0] = 4;

  ASSERT_EQ(WriteCnf(0, 0), 0) << Err();

  EXPECT_EQ(File("TEST.CNF"), Crlf({"%P0.KCF", "#0 a.cel :0", "$0 4,0"}));
}

struct BackupCase {
  const char* name;
  const char* cnfName;
  const char* backupName;
};

const BackupCase kBackupCases[] = {
    {"CnfGetsBak", "DOLL.CNF", "DOLL.BAK"},
    {"BakGetsCnf", "DOLL.BAK", "DOLL.CNF"},
    {"NoExtensionGetsBak", "DOLL", "DOLL.BAK"},
    {"OtherExtensionGetsBak", "DOLL.TXT", "DOLL.BAK"},
};

class Backup : public SaveTest, public ::testing::WithParamInterface<BackupCase> {};

TEST_P(Backup, KeepsThePreviousTextAndReplacesAnOlderBackup) {
  const BackupCase& c = GetParam();
  const kw::KissSet set = Lines({"#0 a.cel :0", "$0 1,2"}, c.cnfName);
  ASSERT_EQ(Load(set).load, 0) << Err();

  Object(0).x[0] = 3;
  ASSERT_EQ(WriteCnf(0, 0), 0) << Err();
  const std::string first = File(c.cnfName);
  Object(0).x[0] = 4;
  ASSERT_EQ(WriteCnf(0, 0), 0) << Err();

  EXPECT_EQ(first, Crlf({"%P0.KCF", "#0 a.cel :0", "$0 3,2"}));
  EXPECT_EQ(File(c.cnfName), Crlf({"%P0.KCF", "#0 a.cel :0", "$0 4,2"}));
  EXPECT_EQ(File(c.backupName), first);
  EXPECT_EQ(Names().size(), 4u) << "no temporary file is left";
  EXPECT_EQ(Err(), "");
}

INSTANTIATE_TEST_SUITE_P(Save, Backup, ::testing::ValuesIn(kBackupCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveTest, KeepsTheNamesAsTheDirectoryHoldsThemWhateverCaseTheSetWasNamedIn) {
  const kw::KissSet set = Lines({"#0 a.cel :0", "$0 1,2"}, "KISS.CNF");
  ASSERT_EQ(Load(set).load, 0) << Err();
  // As a configuration found by default is named.
  std::snprintf(CnfFileName, sizeof CnfFileName, "kiss.cnf");

  ASSERT_EQ(WriteCnf(0, 0), 0) << Err();

  const std::vector<std::string> names = Names();
  EXPECT_NE(std::find(names.begin(), names.end(), "KISS.CNF"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "KISS.BAK"), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "kiss.cnf"), names.end());
}

}  // namespace
