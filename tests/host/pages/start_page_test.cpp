// The start page: what it writes into the text screen's cells, how a long or Japanese path is
// fitted into a row, which entry a point of the picture chooses, and the highlight.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/picture/picture_capture.h"
#include "host/pages/start_page.h"
#include "pc98/video/text_screen.h"
#include "support/program_harness.h"

namespace {

using Sets = std::vector<std::string>;
constexpr int kCellWidth = TextScreen::kCellWidth, kCellHeight = TextScreen::kCellHeight;

// A row's ANK characters as text, without the spaces at its end; a full-width cell shows as "#".
std::string RowText(const TextScreen& screen, int row) {
  std::string text;
  for (int column = 0; column < TextScreen::kColumns; ++column) {
    const uint16_t code = screen.Code(column, row);
    text += code >> 8 ? '#' : static_cast<char>(code);
  }
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

bool RowReversed(const TextScreen& screen, int row) {
  for (int column = 0; column < TextScreen::kColumns; ++column) {
    if (!(screen.Attribute(column, row) & TextScreen::kReverse)) return false;
  }
  return true;
}

bool AnyReversed(const TextScreen& screen) {
  for (int row = 0; row < TextScreen::kRows; ++row) {
    for (int column = 0; column < TextScreen::kColumns; ++column) {
      if (screen.Attribute(column, row) & TextScreen::kReverse) return true;
    }
  }
  return false;
}

TEST(StartPage, DrawsTheTitleTheRecentSetsAndWhereToDrop) {
  TextScreen screen;
  // Whatever the console left, even half a character, is gone from the page.
  screen.Print("Can't open \x90", 12);
  StartPage page({"/home/u/sets/DOLL.CNF", "/home/u/My Sets/set.lzh"});
  page.Draw(screen);

  EXPECT_EQ(RowText(screen, 0), "  MODAVU " MODAVU_VERSION);
  EXPECT_EQ(RowText(screen, 1), "");
  EXPECT_EQ(RowText(screen, 2), "  Recent sets");
  EXPECT_EQ(RowText(screen, 3), "  /home/u/sets/DOLL.CNF");
  EXPECT_EQ(RowText(screen, 4), "  /home/u/My Sets/set.lzh");
  for (int row = 5; row < TextScreen::kRows - 1; ++row) EXPECT_EQ(RowText(screen, row), "") << row;
  const std::string hint = RowText(screen, TextScreen::kRows - 1);
  EXPECT_NE(hint.find("drop a set here"), std::string::npos) << hint;
  EXPECT_FALSE(AnyReversed(screen));
  for (int row : {0, 2, 3, 4, 24}) EXPECT_TRUE(screen.Attribute(2, row) & TextScreen::kShown) << row;
}

TEST(StartPage, WithoutRecentSetsSaysOnlyWhereToDrop) {
  TextScreen screen;
  StartPage page({});
  page.Draw(screen);
  const int middle = TextScreen::kRows / 2;
  const std::string drop = "drop a set here";
  EXPECT_EQ(RowText(screen, middle), std::string((TextScreen::kColumns - drop.size()) / 2, ' ') + drop);
  for (int row = 1; row < TextScreen::kRows - 1; ++row) {
    if (row != middle) {
      EXPECT_EQ(RowText(screen, row), "") << row;
    }
  }
  for (int y = 0; y < TextScreen::kRows * kCellHeight; y += kCellHeight / 2) EXPECT_EQ(page.EntryAt(8, y), -1) << y;
  page.MoveHighlight(1);
  EXPECT_EQ(page.Highlighted(), -1);
}

TEST(StartPage, AJapanesePathShowsInFullWidthCells) {
  TextScreen screen;
  StartPage page({"/キセ/人形.cnf"});
  page.Draw(screen);
  // A full-width cell holds the second JIS byte high and the first less 0x20 low; its right
  // half has bit 7 of the low byte set.
  const std::vector<uint16_t> expected = {'/',    0x2D05, 0x2D85, 0x3B05, 0x3B85, '/',  0x4D1F,
                                          0x4D9F, 0x4117, 0x4197, '.',    'c',    'n',  'f'};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(screen.Code(StartPage::kMargin + static_cast<int>(i), StartPage::kFirstEntryRow), expected[i]) << i;
  }
  EXPECT_EQ(screen.Code(StartPage::kMargin + static_cast<int>(expected.size()), StartPage::kFirstEntryRow), ' ');
}

TEST(StartPage, ListsTwentySetsAtMost) {
  Sets sets;
  for (int i = 0; i < 25; ++i) sets.push_back("/s/" + std::to_string(i) + ".cnf");
  TextScreen screen;
  StartPage page(sets);
  page.Draw(screen);
  EXPECT_EQ(page.EntryCount(), 20);
  EXPECT_EQ(RowText(screen, StartPage::kFirstEntryRow + 19), "  /s/19.cnf");
  EXPECT_EQ(RowText(screen, StartPage::kFirstEntryRow + 20), "");
  EXPECT_NE(RowText(screen, TextScreen::kRows - 1).find("drop a set here"), std::string::npos);
}

struct FitCase {
  const char* name;
  std::string path;
  int width;
  std::string cells;  // Shift-JIS
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class PathInCellsCases : public testing::TestWithParam<FitCase> {};

TEST_P(PathInCellsCases, KeepsTheEndOfThePath) {
  const std::string cells = PathInCells(GetParam().path, GetParam().width);
  EXPECT_EQ(cells, GetParam().cells);
  EXPECT_LE(cells.size(), static_cast<size_t>(GetParam().width));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathInCellsCases,
    testing::Values(
        FitCase{"Fits", "/home/u/DOLL.CNF", 16, "/home/u/DOLL.CNF"},
        FitCase{"CutAtAFolder", "/home/u/sets/folder/SET.CNF", 20, ".../folder/SET.CNF"},
        FitCase{"CutAtTheLastFolderThatFits", "/home/u/sets/folder/SET.CNF", 18, ".../folder/SET.CNF"},
        FitCase{"OnlyTheFileName", "/home/u/sets/folder/SET.CNF", 17, ".../SET.CNF"},
        FitCase{"ALongFileNameLosesItsStart", "/home/u/averyveryverylongname.cnf", 16, "...ylongname.cnf"},
        FitCase{"Japanese", "/キセ/人形.cnf", 14, "/\x83\x4c\x83\x5a/\x90\x6c\x8c\x60.cnf"},
        // Room for 7 cells after "...": starting there would show the right half of 形 alone.
        FitCase{"NoHalfCharacter", "/x/人形ab.cnf", 10, "...ab.cnf"},
        FitCase{"CharactersJisLacks", "/\xF0\x9F\x98\x80/\xED\x95\x9C.cnf", 20, "/?/?.cnf"},
        FitCase{"MalformedBytes", "/a\xFF\xC3/b.cnf", 20, "/a?\?/b.cnf"},
        FitCase{"CutAtTheEnd", "/a/b.cnf\xE4\xBA", 20, "/a/b.cnf?"}));

struct HitCase {
  int x, y;
  int entry;
};

void PrintTo(const HitCase& c, std::ostream* os) { *os << "(" << c.x << ", " << c.y << ")"; }

class EntryAtCases : public testing::TestWithParam<HitCase> {};

TEST_P(EntryAtCases, ChoosesTheEntryOfTheRow) {
  const StartPage page({"/a/1.cnf", "/a/2.cnf", "/a/3.cnf"});
  EXPECT_EQ(page.EntryAt(GetParam().x, GetParam().y), GetParam().entry);
}

constexpr int kFirst = StartPage::kFirstEntryRow * kCellHeight;
constexpr int kRight = TextScreen::kColumns * kCellWidth;

INSTANTIATE_TEST_SUITE_P(
    Points, EntryAtCases,
    testing::Values(HitCase{0, kFirst, 0}, HitCase{kRight - 1, kFirst + kCellHeight - 1, 0},
                    HitCase{300, kFirst + kCellHeight, 1}, HitCase{5, kFirst + 3 * kCellHeight - 1, 2},
                    HitCase{5, kFirst - 1, -1}, HitCase{5, kFirst + 3 * kCellHeight, -1},
                    HitCase{kRight, kFirst, -1}, HitCase{-1, kFirst, -1}, HitCase{5, -1, -1},
                    HitCase{5, 0, -1}, HitCase{5, TextScreen::kRows * kCellHeight, -1}));

TEST(StartPage, TheHighlightedRowIsReversed) {
  TextScreen screen;
  StartPage page({"/a/1.cnf", "/a/2.cnf", "/a/3.cnf"});
  page.Highlight(1);
  page.Draw(screen);
  EXPECT_TRUE(RowReversed(screen, StartPage::kFirstEntryRow + 1));
  for (int row = 0; row < TextScreen::kRows; ++row) {
    if (row != StartPage::kFirstEntryRow + 1) {
      EXPECT_FALSE(RowReversed(screen, row)) << row;
    }
  }
  EXPECT_EQ(RowText(screen, StartPage::kFirstEntryRow + 1), "  /a/2.cnf");

  page.Highlight(-1);
  page.Draw(screen);
  EXPECT_FALSE(AnyReversed(screen));
}

TEST(StartPage, ThePictureShowsTheHighlightOnTheRowsThatChooseIt) {
  Machine& m = FreshMachine();
  StartPage page({"/a/1.cnf", "/a/2.cnf"});
  page.Highlight(1);
  page.Draw(m.textScreen);
  const RgbImage picture = TextScreenPicture();
  // A blank cell past the path: white all over in the reversed row, black in the rows about it.
  const int x = 60 * kCellWidth + 3;
  for (int y = 0; y < picture.height; ++y) {
    const int entry = page.EntryAt(x, y);
    const uint8_t expected = entry == 1 ? 255 : 0;
    ASSERT_EQ(picture.At(x, y), (std::array<uint8_t, 3>{expected, expected, expected})) << y;
  }
  // The title's glyphs are drawn.
  int lit = 0;
  for (int y = 0; y < kCellHeight; ++y) {
    for (int px = StartPage::kMargin * kCellWidth; px < 8 * kCellWidth; ++px) lit += picture.At(px, y)[0] != 0;
  }
  EXPECT_GT(lit, 20);
}

TEST(StartPage, TheHighlightMovesWithinTheList) {
  StartPage page({"/a/1.cnf", "/a/2.cnf", "/a/3.cnf"});
  page.MoveHighlight(1);
  EXPECT_EQ(page.Highlighted(), 0);
  page.MoveHighlight(1);
  page.MoveHighlight(1);
  page.MoveHighlight(1);
  EXPECT_EQ(page.Highlighted(), 2);
  page.MoveHighlight(-5);
  EXPECT_EQ(page.Highlighted(), 0);
  page.Highlight(-1);
  page.MoveHighlight(-1);
  EXPECT_EQ(page.Highlighted(), 2);
  page.Highlight(3);
  EXPECT_EQ(page.Highlighted(), -1);
  EXPECT_EQ(page.Entry(2), "/a/3.cnf");
}

}  // namespace
