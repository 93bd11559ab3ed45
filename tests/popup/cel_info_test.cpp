// The right button's popup through the viewer, on a set whose cel lines carry comments: the
// COMMENT and COMMENT&INFO modes, a borrowed comment, sizes, documents and commands.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "menubar/menu_bar_fixture.h"
#include "pc98/core/sjis.h"
#include "support/window_watch.h"
#include "viewer/viewer_loop.h"

namespace {

constexpr int kLeft = 96, kTop = 80;  // the playfield on 640 x 480

struct CommentedCel {
  int object;
  int fix;
  std::string file;
  std::string comment;
  int x, y;  // where its object stands, in the playfield
};

// 20 x 10 cels of colour 1 at their objects' places in set view 0, on a 448 x 320 playfield.
// Objects 0 and 1 have two cels each.
const std::vector<CommentedCel> kCels = {
    {0, 0, "front.cel", "", 10, 10},  // cel 1: no comment, in front of ...
    {0, 0, "back.cel", "Borrowed text", 10, 10},
    {1, 5, "plain.cel", "", 100, 10},  // objects without any comment
    {1, 5, "plain2.cel", "", 100, 10},
    {2, 0, "sized.cel", "@S(20,3)Hello", 200, 10},
    {3, 0, "doc.cel", "@F(readme.txt,2,3)", 300, 10},
    {4, 0, "cmd.cel", "@E(notepad)", 10, 100},
    {5, 0, "cmdonly.cel", "", 100, 100},  // its object has a command, which is not borrowed
    {5, 0, "cmdsrc.cel", "@E(notepad)", 100, 100},
    {6, 0, "huge.cel", "@S(100,100)text", 300, 100},
    {7, 0, "sizeonly.cel", "@S(20,3)", 200, 100},  // a size and nothing to show in it
};

kw::KissSet CommentSet() {
  kw::KissSet set;
  set.cnfName = "NOTES.CNF";
  set.cnf.Playfield(448, 320).Palette("P.KCF");
  set.AddPalette("P.KCF", kw::Palette::Make(24, 16, 1, [](int, int c) {
    return kw::Rgb{static_cast<uint8_t>(c * 17), static_cast<uint8_t>(c * 17), static_cast<uint8_t>(c * 17)};
  }));
  std::vector<kw::Position> positions(8);
  for (const CommentedCel& c : kCels) {
    set.cnf.Cel({.object = c.object, .fix = c.fix, .file = c.file, .comment = c.comment});
    set.AddCel(c.file, kw::Cel::Filled(4, 20, 10, 1));
    positions[c.object] = {c.x, c.y};
  }
  set.cnf.Set(0, positions);
  set.AddText("README.TXT", "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\n");
  return set;
}

class CelInfoTest : public MenuBarTest {
 protected:
  void StartSet(uint16_t flags) {
    ASSERT_NO_FATAL_FAILURE(Start(CommentSet(), kMode640x480, flags));
    watch = std::make_unique<WindowWatch>();
    WhenShown();
  }

  // Right-clicks the cel whose object stands at playfield (x, y), closes what opens with ESC, and
  // ends the viewer with another.
  void ClickAndRun(int x, int y, bool opens = true) {
    ClickAt(10, kLeft + x + 5, kTop + y + 5, true);
    script.After(50, [this] { watch->SnapshotAfter(0); });
    if (opens) script.Key(50, kKeyEsc);
    script.Key(100, kKeyEsc);
    script.Play();
    ASSERT_NO_THROW(RunViewer());
    ASSERT_TRUE(script.Done());
  }

  void RightClickAndRun(uint16_t flags, int x, int y, bool opens = true) {
    ASSERT_NO_FATAL_FAILURE(StartSet(flags));
    ClickAndRun(x, y, opens);
  }

  // The text rows of the only window shown, from the top, each with its text.
  void ExpectRows(const std::vector<std::string>& rows) {
    ASSERT_EQ(watch->WindowsOpened(), 1);
    ASSERT_EQ(watch->Snapshots().size(), 1u);
    const WindowSnapshot& w = watch->Snapshots()[0];
    EXPECT_EQ((w.Height() - 4) / 16, static_cast<int>(rows.size()));
    for (size_t k = 0; k < rows.size(); ++k) {
      EXPECT_EQ(ShowsText(w, w.x1 + 2, w.y1 + 2 + 16 * static_cast<int>(k), rows[k]), "") << "row " << k;
    }
  }

  std::unique_ptr<WindowWatch> watch;
};

constexpr uint16_t kComment = kViewerFlagsAtStart;
constexpr uint16_t kCommentInfo = kViewerFlagsAtStart | kFlagRightInfo;
constexpr uint16_t kCommands = kFlagCommentCommands;

TEST_F(CelInfoTest, ACelWithoutACommentBorrowsItsObjectsInTheInfoLines) {
  ASSERT_NO_FATAL_FAILURE(RightClickAndRun(kCommentInfo, 10, 10));
  // The borrowed comment; the rest describes the clicked cel, the front one (cel 1).
  ExpectRows({"Borrowed text ", "front.cel", "(10,10)-(29,19)", "Object  :    0", Utf8ToSjis("優先順位:    1"),
              Utf8ToSjis("固定値  : 0/0")});
}

TEST_F(CelInfoTest, TheMonitorShowsTheSetAgainAfterThePopup) {
  ASSERT_NO_FATAL_FAILURE(StartSet(kCommentInfo));
  RgbImage before, after;
  script.After(10, [] { TheMachine().busMouse.MoveMouse(kLeft + 15 - MouseState.MouseX, kTop + 15 - MouseState.MouseY); });
  script.After(50, [&] { before = CaptureMonitor(); });
  script.Buttons(0, false, true).Buttons(30, false, false);
  script.After(50, [this] { watch->SnapshotAfter(0); });
  script.Key(50, kKeyEsc);
  script.After(100, [&] { after = CaptureMonitor(); });
  script.Key(0, kKeyEsc);
  script.Play();
  ASSERT_NO_THROW(RunViewer());
  ASSERT_TRUE(script.Done());
  ASSERT_EQ(watch->WindowsOpened(), 1);
  ASSERT_EQ(before.width, 640);
  EXPECT_TRUE(after.rgb == before.rgb) << "the same picture, the pointer where it was";
}

TEST_F(CelInfoTest, TheFixLineCountsTheCatchesMade) {
  ASSERT_NO_FATAL_FAILURE(StartSet(kCommentInfo));
  script.After(10, [] { ObjectTable[CelTable[3].objectIndex].catchCount = 2; });
  ASSERT_NO_FATAL_FAILURE(ClickAndRun(100, 10));
  // No comment in the object: an empty first line.
  ExpectRows({"", "plain.cel", "(100,10)-(119,19)", "Object  :    1", Utf8ToSjis("優先順位:    3"),
              Utf8ToSjis("固定値  : 3/5")});
}

TEST_F(CelInfoTest, InCommentModeAnObjectWithoutCommentsShowsNothing) {
  ASSERT_NO_FATAL_FAILURE(RightClickAndRun(kComment, 100, 10, false));
  EXPECT_EQ(watch->WindowsOpened(), 0);
}

TEST_F(CelInfoTest, InCommentModeTheBorrowedTextAlone) {
  ASSERT_NO_FATAL_FAILURE(RightClickAndRun(kComment, 10, 10));
  ExpectRows({"Borrowed text "});
}

TEST_F(CelInfoTest, WithoutXCommandsAreText) {
  ASSERT_NO_FATAL_FAILURE(RightClickAndRun(kComment, 200, 10));
  ExpectRows({"@S(20,3)Hello "});
}

TEST_F(CelInfoTest, WithXTheSizeIsTheComments) {
  ASSERT_NO_FATAL_FAILURE(RightClickAndRun(kComment | kCommands, 200, 10));
  ExpectRows({"Hello ", "", ""});
  EXPECT_EQ(watch->Snapshots()[0].Width(), 20 * 8 + 4);
}

TEST_F(CelInfoTest, ASizeLargerThanTheScreenIsCutToIt) {
  ASSERT_NO_FATAL_FAILURE(RightClickAndRun(kComment | kCommands, 300, 100));
  ASSERT_EQ(watch->Snapshots().size(), 1u);
  const WindowSnapshot& w = watch->Snapshots()[0];
  EXPECT_EQ(w.Width(), 79 * 8 + 4);
  EXPECT_EQ(w.Height(), 29 * 16 + 4);
  EXPECT_EQ(ShowsText(w, w.x1 + 2, w.y1 + 2, "text "), "");
}

TEST_F(CelInfoTest, WithXADocumentOpensAtItsLine) {
  ASSERT_NO_FATAL_FAILURE(RightClickAndRun(kComment | kCommands, 300, 10));
  // From line 2, three lines, in the default 40 columns.
  ExpectRows({"two ", "three ", "four "});
  EXPECT_EQ(watch->Snapshots()[0].Width(), 40 * 8 + 4);
}

TEST_F(CelInfoTest, ACommandWithoutXIsShownAsText) {
  ASSERT_NO_FATAL_FAILURE(RightClickAndRun(kComment, 10, 100));
  ExpectRows({"@E(notepad) "});
}

// A comment that is only a size: with /x nothing is shown in either mode, since the comment is
// not empty; without /x it is the text of the popup.
struct SizeOnlyCase {
  const char* what;
  uint16_t flags;
  std::vector<std::string> rows;  // none: no window opens
};

void PrintTo(const SizeOnlyCase& c, std::ostream* os) { *os << c.what; }

class SizeOnlyComment : public CelInfoTest, public ::testing::WithParamInterface<SizeOnlyCase> {};

TEST_P(SizeOnlyComment, ShowsNothingUnlessItIsText) {
  const SizeOnlyCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(RightClickAndRun(c.flags, 200, 100, !c.rows.empty()));
  if (c.rows.empty()) {
    EXPECT_EQ(watch->WindowsOpened(), 0) << c.what;
  } else {
    ExpectRows(c.rows);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SizeOnlyComment,
    ::testing::Values(SizeOnlyCase{"COMMENT&INFO with /x", kCommentInfo | kCommands, {}},
                      SizeOnlyCase{"COMMENT with /x", kComment | kCommands, {}},
                      SizeOnlyCase{"COMMENT&INFO without /x: the size is text",
                                   kCommentInfo,
                                   {"@S(20,3) ", "sizeonly.cel", "(200,100)-(219,109)", "Object  :    7",
                                    Utf8ToSjis("優先順位:   11"), Utf8ToSjis("固定値  : 0/0")}}));

TEST_F(CelInfoTest, ACommandIsNeverBorrowed) {
  ASSERT_NO_FATAL_FAILURE(RightClickAndRun(kCommentInfo | kCommands, 100, 100));
  // The other cel's command is passed over: the information alone.
  ExpectRows({"", "cmdonly.cel", "(100,100)-(119,109)", "Object  :    5", Utf8ToSjis("優先順位:    8"),
              Utf8ToSjis("固定値  : 0/0")});
}

}  // namespace
