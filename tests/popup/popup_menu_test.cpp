// The popup menu: where it opens, what the mouse chooses in it, how a long menu is shortened, and
// the screen put back after it.
#include <gtest/gtest.h>

#include "drag/drag_fixture.h"
#include "render/ui_colours.h"
#include "popup/window.h"
#include "ems/work_buffers.h"

namespace {

using namespace drag_fixture;

constexpr uint8_t kText = 200, kBack = 100;
const char* const kItems[] = {"Save", "Save and quit", "Quit", "Cancel"};

// What the menu looked like while it was open, as the last yield point before it closed saw it.
struct OpenMenu {
  bool seen = false;
  MouseStateRecord mouse;
  uint8_t itemCell[4] = {};  // top-left pixel of the first cell of the first four items
};

// Starts watching the open window; x1, y1 of the menu must be known to read its item cells, so
// they are taken from the save record.
std::shared_ptr<OpenMenu> WatchMenu() {
  auto seen = std::make_shared<OpenMenu>();
  OnEveryYield([seen] {
    if (WindowSave.x2 < WindowSave.x1) return;
    seen->seen = true;
    seen->mouse = MouseState;
    for (int i = 0; i < 4 && WindowSave.y1 + 2 + 16 * i < WindowSave.y2; ++i)
      seen->itemCell[i] = Pixel(WindowSave.x1 + 2, WindowSave.y1 + 2 + 16 * i);
  });
  return seen;
}

bool StartMenuMachine(const Profile& profile = {}) {
  if (!Start({}, kViewerFlagsAtStart, profile)) return false;
  TextColour = kText;
  BackColour = kBack;
  PaintPattern();
  return true;
}

struct PlaceCase {
  const char* what;
  int16_t mx, my;
  int16_t n, columns;
  int16_t x1, y1, x2, y2;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.what; }

class PlaceTable : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceTable, OpensLeftOfThePointerInsideTheScreen) {
  const PlaceCase& c = GetParam();
  ASSERT_TRUE(StartMenuMachine());
  MouseSetPos(c.mx, c.my);
  const auto seen = WatchMenu();
  PlayMouse("wait 50\nclick left");

  EXPECT_EQ(PopupMenu(kItems, c.n, c.columns), 0);

  ASSERT_TRUE(seen->seen);
  EXPECT_EQ(seen->mouse.MouseMinX, c.x1 + 2) << c.what;
  EXPECT_EQ(seen->mouse.MouseMinY, c.y1 + 2) << c.what;
  EXPECT_EQ(seen->mouse.MouseMaxX, c.x2 - 2) << c.what;
  EXPECT_EQ(seen->mouse.MouseMaxY, c.y2 - 2) << c.what;
  EXPECT_EQ(seen->mouse.MouseX, c.x2 - 2) << "the pointer starts on the first item";
  EXPECT_EQ(seen->mouse.MouseY, c.y1 + 2);
  EXPECT_EQ(MouseState.MouseMaxX, 639) << "the mouse has the screen again";
  EXPECT_EQ(MouseState.MouseMaxY, 479);
}

INSTANTIATE_TEST_SUITE_P(
    Pointer, PlaceTable,
    ::testing::Values(PlaceCase{"in the middle", 300, 100, 4, 13, 192, 98, 299, 165},
                      PlaceCase{"near the left edge, 108 wide: at x 0", 20, 100, 4, 13, 0, 98, 107, 165},
                      PlaceCase{"near the bottom: at y 0", 300, 470, 3, 13, 192, 0, 299, 51},
                      PlaceCase{"at the top edge", 300, 0, 2, 13, 192, 0, 299, 35},
                      PlaceCase{"wider than the screen: 79 columns", 639, 100, 1, 200, 3, 98, 638, 117}));

struct ChoiceCase {
  const char* what;
  bool leftHeldAtOpen;  // the press that opened the menu
  std::string script;
  int16_t result;
  int highlighted;  // when the button went down
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.what; }

class ChoiceTable : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceTable, ChoosesTheItemUnderThePointer) {
  const ChoiceCase& c = GetParam();
  ASSERT_TRUE(StartMenuMachine());
  if (c.leftHeldAtOpen) {
    ASSERT_TRUE(HoldLeftAt(300, 100));
  } else {
    MouseSetPos(300, 100);
  }
  const std::vector<uint8_t> before = Screen();
  const auto seen = WatchMenu();
  PlayMouse(c.script);

  EXPECT_EQ(PopupMenu(kItems, 4, 13), c.result) << c.what;

  ASSERT_TRUE(seen->seen);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(seen->itemCell[i], i == c.highlighted ? kText : kBack) << c.what << ", item " << i;
  EXPECT_EQ(FirstDifference(before, Screen()), "") << "the screen is put back";
  EXPECT_FALSE(TheMachine().console.KeyWaiting()) << "an ESC is taken by the menu, not left for the viewer";
}

INSTANTIATE_TEST_SUITE_P(
    Mouse, ChoiceTable,
    ::testing::Values(ChoiceCase{"a click on the first item", false, "wait 50\nclick left", 0, 0},
                      ChoiceCase{"one item down", false, "wait 50\nmove 0 16\nwait 50\nclick left", 1, 1},
                      ChoiceCase{"the last item", false, "wait 50\nmove 0 50\nwait 50\nclick left", 3, 3},
                      ChoiceCase{"held below the last item", false, "wait 50\nmove 0 300\nwait 50\nclick left", 3, 3},
                      ChoiceCase{"the right button with an item highlighted", false,
                                 "wait 50\nmove 0 16\nwait 50\nclick right", -1, 1},
                      ChoiceCase{"ESC with an item highlighted", false, "wait 50\nmove 0 16\nwait 50\nkey esc", -1, 1},
                      ChoiceCase{"ESC behind another key", false, "wait 50\nkey a\nwait 50\nkey esc", -1, 0},
                      ChoiceCase{"the press that opened it is no choice", true,
                                 "wait 50\nmove 0 16\nwait 50\nrelease left\nwait 50\nclick left", 1, 1}));

// Too little save memory or screen: the last items are left out, and what is chosen is a shown
// item.
struct LongCase {
  const char* what;
  uint32_t heapBytes;
  int16_t n, columns;
  int16_t shown;
};

void PrintTo(const LongCase& c, std::ostream* os) { *os << c.what; }

class LongTable : public ::testing::TestWithParam<LongCase> {};

TEST_P(LongTable, LosesItsLastItems) {
  const LongCase& c = GetParam();
  Profile profile;
  profile.heapBytes = c.heapBytes;
  ASSERT_TRUE(StartMenuMachine(profile));
  std::vector<std::string> names;
  for (int i = 0; i < c.n; ++i) names.push_back("Item " + std::to_string(i));
  std::vector<const char*> items;
  for (const std::string& s : names) items.push_back(s.c_str());
  MouseSetPos(630, 0);
  const auto seen = WatchMenu();
  PlayMouse("wait 50\nmove 0 900\nwait 50\nclick left");

  EXPECT_EQ(PopupMenu(items.data(), c.n, c.columns), c.shown - 1) << c.what << ", " << WorkBufferCount << " buffers";

  ASSERT_TRUE(seen->seen);
  EXPECT_EQ(seen->mouse.MouseMaxY - seen->mouse.MouseMinY + 1, 16 * c.shown) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Memory, LongTable,
                         // One buffer of 65000 bytes holds 6 rows of items 636 pixels wide (100 x 636 = 63600).
                         ::testing::Values(LongCase{"one work buffer", 120 * 1024, 10, 79, 6},
                                           LongCase{"taller than the screen", 560 * 1024, 40, 10, 29},
                                           LongCase{"it fits", 560 * 1024, 10, 10, 10}));

TEST(PopupMenu, NothingToChooseFrom) {
  ASSERT_TRUE(StartMenuMachine());
  const std::vector<uint8_t> before = Screen();
  EXPECT_EQ(PopupMenu(kItems, 0, 13), -1);
  EXPECT_EQ(PopupMenu(kItems, -2, 13), -1);
  EXPECT_EQ(PopupMenu(kItems, 4, 0), -1);
  EXPECT_EQ(FirstDifference(before, Screen()), "");
}

TEST(PopupMenu, WithoutWorkBuffersNothingIsShown) {
  ASSERT_TRUE(StartMenuMachine());
  WorkBuffersReleaseAll();
  const std::vector<uint8_t> before = Screen();
  EXPECT_EQ(PopupMenu(kItems, 4, 13), -1);
  EXPECT_EQ(FirstDifference(before, Screen()), "");
}

}  // namespace
