// The message window: its size for the text and for the save memory, its place at the pointer,
// the lines drawn in it, what closes it, and the screen put back after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drag/drag_fixture.h"
#include "popup/message_window.h"
#include "render/ui_colours.h"
#include "ems/work_buffers.h"
#include "support/window_watch.h"

namespace {

using namespace drag_fixture;

constexpr uint8_t kText = 200, kBack = 100;

bool StartPopupMachine(const Profile& profile = {}) {
  if (!Start({}, kViewerFlagsAtStart, profile)) return false;
  TextColour = kText;
  BackColour = kBack;
  PaintPattern();
  return true;
}

std::string Letters(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += static_cast<char>('A' + i % 26);
  return s;
}

struct RowText {
  int row;  // text row of the window, from 0
  std::string text;
};

struct WindowCase {
  const char* what;
  uint32_t heapBytes;
  int16_t mx, my;  // the pointer
  int16_t columns, rows;
  std::vector<std::string> lines;
  int16_t x1, y1, width, height;
  std::vector<RowText> shown;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.what; }

const std::string kLong = Letters(100);
const std::vector<std::string> kSix = {"comment", "A.CEL", "(1,2)-(3,4)", "Object  :    1", "line 5", "line 6"};

const WindowCase kWindows[] = {
    {"one 100-character line: 40 columns, 3 rows, wrapped into all three",
     560 * 1024, 400, 300, 0, 0, {kLong}, 400 - 324, 300 - 52, 324, 52,
     {{0, kLong.substr(0, 40)}, {1, kLong.substr(40, 40)}, {2, kLong.substr(80)}}},
    {"short lines: as wide as the longest, a row each", 560 * 1024, 400, 300, 0, 0, {"abc", "hello", "x"},
     400 - 44, 300 - 52, 44, 52, {{0, "abc"}, {1, "hello"}, {2, "x"}}},
    {"a size given", 560 * 1024, 400, 300, 20, 4, {"Hello\n"}, 400 - 164, 300 - 68, 164, 68, {{0, "Hello "}}},
    {"a size wider than the screen: 79 columns", 560 * 1024, 639, 300, 100, 2, {"x"}, 3, 300 - 36, 636, 36,
     {{0, "x"}}},
    {"a size with 0 rows: sized to the text", 560 * 1024, 400, 300, 30, 0, {"abcd"}, 400 - 36, 300 - 20, 36, 20,
     {{0, "abcd"}}},
    {"more lines than the screen has rows: 29 rows", 560 * 1024, 400, 479, 0, 0,
     std::vector<std::string>(40, "row"), 400 - 28, 479 - 468, 28, 468, {{0, "row"}, {28, "row"}}},
    {"the first line at the top, the others in the bottom rows", 560 * 1024, 400, 300, 20, 8, kSix, 400 - 164,
     300 - 132, 164, 132,
     {{0, "comment"}, {3, "A.CEL"}, {4, "(1,2)-(3,4)"}, {5, "Object  :    1"}, {6, "line 5"}, {7, "line 6"}}},
    {"against the left edge", 560 * 1024, 10, 300, 0, 0, {"hello"}, 0, 300 - 20, 44, 20, {{0, "hello"}}},
    {"against the top edge", 560 * 1024, 400, 5, 0, 0, {"hello"}, 400 - 44, 0, 44, 20, {{0, "hello"}}},
    {"in the bottom right corner", 560 * 1024, 639, 479, 0, 0, {"hello"}, 639 - 44, 479 - 20, 44, 20,
     {{0, "hello"}}},
    // The pointer stands over the text there.
    {"in the top left corner", 560 * 1024, 0, 0, 0, 0, {"hello"}, 0, 0, 44, 20, {}},
    // One work buffer of 65000 bytes holds 100 rows 636 wide: 6 text rows.
    {"shortened for memory: the last rows go, and the lines placed there", 120 * 1024, 639, 300, 79, 8, kSix,
     3, 300 - 100, 636, 100, {{0, "comment"}, {1, "A.CEL"}, {2, "(1,2)-(3,4)"}, {3, "Object  :    1"},
                              {4, "line 5"}, {5, "line 6"}}},
    {"shortened below its lines: only those that fit", 120 * 1024, 639, 300, 79, 20, kSix, 3, 300 - 100, 636,
     100, {{0, "comment"}, {5, "line 6"}}},
};

class WindowTable : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowTable, SizesPlacesAndFillsTheWindow) {
  const WindowCase& c = GetParam();
  Profile profile;
  profile.heapBytes = c.heapBytes;
  ASSERT_TRUE(StartPopupMachine(profile));
  MouseSetPos(c.mx, c.my);
  const std::vector<uint8_t> before = Screen();
  WindowWatch watch;
  watch.SnapshotAfter(40);
  PlayMouse("wait 50\nclick left");
  std::vector<const char*> lines;
  for (const std::string& s : c.lines) lines.push_back(s.c_str());

  switch (lines.size()) {
    case 1: MessageWindow(c.columns, c.rows, {lines[0]}); break;
    case 3: MessageWindow(c.columns, c.rows, {lines[0], lines[1], lines[2]}); break;
    case 6: MessageWindow(c.columns, c.rows, {lines[0], lines[1], lines[2], lines[3], lines[4], lines[5]}); break;
    case 40: {
      const char* r = lines[0];
      MessageWindow(c.columns, c.rows, {r, r, r, r, r, r, r, r, r, r, r, r, r, r, r, r, r, r, r, r,
                                        r, r, r, r, r, r, r, r, r, r, r, r, r, r, r, r, r, r, r, r});
      break;
    }
    default: FAIL() << "no call for " << lines.size() << " lines";
  }

  EXPECT_EQ(FirstDifference(before, Screen()), "") << "the screen is put back";
  ASSERT_EQ(watch.Snapshots().size(), 1u);
  const WindowSnapshot& w = watch.Snapshots()[0];
  EXPECT_EQ(w.x1, c.x1);
  EXPECT_EQ(w.y1, c.y1);
  EXPECT_EQ(w.Width(), c.width);
  EXPECT_EQ(w.Height(), c.height);
  EXPECT_EQ(w.At(w.x1, w.y1), kText) << "the frame";
  EXPECT_EQ(w.At(w.x2, w.y2), kText);
  EXPECT_EQ(w.At(w.x2 - 1, w.y2 - 1), kBack) << "inside the frame";
  for (const RowText& r : c.shown) {
    EXPECT_EQ(ShowsText(w, w.x1 + 2, w.y1 + 2 + 16 * r.row, r.text), "") << "row " << r.row;
  }
}

INSTANTIATE_TEST_SUITE_P(Messages, WindowTable, ::testing::ValuesIn(kWindows));

struct CloseCase {
  const char* what;
  bool leftHeldAtOpen;
  std::string script;
  bool closes;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.what; }

const CloseCase kCloses[] = {
    {"the left button", false, "wait 50\nclick left", true},
    {"the right button", false, "wait 50\nclick right", true},
    {"ESC", false, "wait 50\nkey esc", true},
    {"other keys are read and do nothing", false, "wait 50\nkey a\nwait 20\nkey space\nwait 20\nkey enter", false},
    {"the press that opened it does not close it", true, "wait 100", false},
    {"a press after the opening one is let go", true, "wait 50\nrelease left\nwait 50\nclick left", true},
};

class CloseTable : public ::testing::TestWithParam<CloseCase> {};

TEST_P(CloseTable, ClosesOnAButtonOrEsc) {
  const CloseCase& c = GetParam();
  ASSERT_TRUE(StartPopupMachine());
  if (c.leftHeldAtOpen) {
    ASSERT_TRUE(HoldLeftAt(300, 200));
  } else {
    MouseSetPos(300, 200);
  }
  const std::vector<uint8_t> before = Screen();
  // The script, then (if the window is still open) ESC after it.
  const auto player = PlayMouse(c.script);
  bool openAfterScript = false;
  OnEveryYield([player, &openAfterScript] {
    if (!player->Finished() || openAfterScript) return;
    openAfterScript = WindowSave.x2 >= WindowSave.x1;
    if (openAfterScript) {
      TheMachine().busMouse.SetMouseButtons(false, false);
      TheMachine().console.PushKey(27);
    }
  });

  MessageWindow(0, 0, {"Not enough memory!"});

  EXPECT_EQ(openAfterScript, !c.closes);
  EXPECT_FALSE(TheMachine().console.KeyWaiting()) << "the keys typed were read";
  EXPECT_EQ(FirstDifference(before, Screen()), "");
}

INSTANTIATE_TEST_SUITE_P(Input, CloseTable, ::testing::ValuesIn(kCloses));

}  // namespace
