// The save menu behind the diskette icon, driven through the viewer: what each choice does, /se
// ending the viewer after a save that worked, and the same file whatever the scroll position.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "menubar/menu_bar_fixture.h"
#include "support/window_watch.h"
#include "viewer/viewer_loop.h"

namespace {

// Taller than the 480 rows of the screen, so that the view scrolls down; narrower than its 640
// columns, so that the playfield starts at x 96.
kw::KissSet TallSet() { return BlockSet(448, 600, {{10, 20, 8, 8, 9}, {30, 500, 8, 8, 4}}); }
constexpr int kLeft = 96;

class SaveMenuTest : public MenuBarTest {
 protected:
  // Clicks the diskette, then item `item` of the menu, which opens with the pointer on its first.
  void ChooseFromSaveMenu(int item) {
    ClickAt(20, (640 - kMenuBarWidth) / 2 + kMenuIconEdge[2] + 6, 9);
    script.Move(50, 0, 16 * item);
    script.Buttons(30, true, false).Buttons(30, false, false);
  }

  std::string Cnf() const { return ReadWholeFile(dir.File("BLOCKS.CNF")); }

  // Object 1 moved to playfield (123, 45) in view 0, in the canvas coordinates the viewer keeps.
  static void MoveFirstBlock() {
    ObjectTable[1].x[0] = static_cast<int16_t>(ViewLeft + 123);
    ObjectTable[1].y[0] = static_cast<int16_t>(ViewTop + 45);
  }
};

struct ChoiceCase {
  const char* name;
  int item;
  uint16_t flags;
  bool saveFails;
  bool saved, quits;
};

constexpr uint16_t kSe = kViewerFlagsAtStart | kFlagExitAfterSave;

const ChoiceCase kChoices[] = {
    {"SaveWritesAndGoesOn", 1, kViewerFlagsAtStart, false, true, false},
    {"SaveWithSeWritesAndQuits", 1, kSe, false, true, true},
    {"AFailedSaveWithSeDoesNotQuit", 1, kSe, true, false, false},
    {"QuitQuitsWithoutSaving", 0, kViewerFlagsAtStart, false, false, true},
    {"CancelDoesNothing", 3, kSe, false, false, false},
};

class Choice : public SaveMenuTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(Choice, DoesWhatItSays) {
  const ChoiceCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start(TallSet(), kMode640x480, c.flags));
  if (c.saveFails) std::filesystem::create_directory(dir.File("BLOCKS.#&$"));
  const std::string before = Cnf();
  WhenShown();
  script.After(10, MoveFirstBlock);
  // Popups in colours of their own: this palette's nearest to white and to black are one colour.
  script.After(0, [] { TextColour = 15, BackColour = 0; });
  ChooseFromSaveMenu(c.item);
  // The menu's window, then the message's, which the first ESC closes.
  WindowWatch watch;
  watch.SnapshotAlways();
  if (c.saveFails) script.Key(100, kKeyEsc);
  script.Key(100, kKeyEsc);
  script.Play();

  ASSERT_NO_THROW(RunViewer());

  EXPECT_EQ(script.Done(), !c.quits);
  if (c.saved) {
    EXPECT_NE(Cnf().find("$0 123,45 30,500\r\n"), std::string::npos) << Cnf();
  } else {
    EXPECT_EQ(Cnf(), before);
  }
  EXPECT_EQ(TheMachine().console.Output(2), c.saveFails ? "Error in writing cnf file\n" : "")
      << "a failed save is shown on the screen and on the console";
  if (c.saveFails) {
    ASSERT_EQ(watch.Snapshots().size(), 2u) << "the menu and the message";
    const WindowSnapshot& shown = watch.Snapshots()[1];
    EXPECT_EQ(shown.Width(), 25 * 8 + 4);
    EXPECT_EQ(shown.Height(), 20);
    EXPECT_EQ(ShowsText(shown, shown.x1 + 2, shown.y1 + 2, "Error in writing cnf file"), "");
  }
}

INSTANTIATE_TEST_SUITE_P(SaveMenu, Choice, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveMenuTest, ASaveAfterScrollingWritesTheSameFile) {
  ASSERT_NO_FATAL_FAILURE(Start(TallSet(), kMode640x480));
  std::string first;
  int16_t scrolled = 0;
  WhenShown();
  script.After(10, MoveFirstBlock);
  ChooseFromSaveMenu(1);
  script.After(50, [&] { first = Cnf(); });
  // Down against the bottom edge: one step of the view.
  script.After(10, [] { TheMachine().busMouse.MoveMouse(0, 479 - MouseState.MouseY); });
  script.Move(100, 0, -200).After(50, [&] { scrolled = ScrollOriginY; });
  ChooseFromSaveMenu(1);
  script.Key(100, kKeyEsc);
  script.Play();

  ASSERT_NO_THROW(RunViewer());

  ASSERT_TRUE(script.Done());
  EXPECT_EQ(ViewLeft, kLeft);
  EXPECT_EQ(scrolled, 8);
  EXPECT_NE(first.find("$0 123,45 30,500\r\n"), std::string::npos) << first;
  EXPECT_EQ(Cnf(), first);
  EXPECT_EQ(ReadWholeFile(dir.File("BLOCKS.BAK")), first);
}

}  // namespace
