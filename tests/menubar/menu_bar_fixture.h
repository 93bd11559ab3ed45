// A fixture for the menu bar tests: the viewer's start-up with a set of blocks, the bar built and
// the set shown, the FKiSS events recorded, and the bar's picture read back from its image and
// from the screen.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "display/screen.h"
#include "fkiss/fkiss.h"
#include "host/picture/picture_capture.h"
#include "input/mouse.h"
#include "pc98/machine/machine.h"
#include "set/set_data.h"
#include "viewer/layout.h"
#include "menubar/menu_bar.h"
#include "menubar/menu_bar_image.h"
#include "viewer/viewer_fixture.h"
#include "pc98/dos/machine_calls.h"

using Event = std::pair<uint16_t, uint16_t>;
inline std::vector<Event> raisedEvents;

class MenuBarTest : public ViewerTest {
 protected:
  // The program's state as at its start, for tests that share a process: an image left by an
  // earlier test belongs to a machine that is gone, and a cursor shown then is not shown now.
  void SetUp() override {
    MenuBarImage = {};
    MenuButtonsInverted[0] = MenuButtonsInverted[1] = 0;
    MenuBarForeground = kMenuInk;
    MenuBarShadow = kMenuInkShadow;
    MenuBarSavedForeground = 0;
    std::fill(std::begin(SetPaletteGroups), std::end(SetPaletteGroups), 0);
    CurrentSet = 0;
    FkissRaiseObserver = nullptr;
    MouseState = MouseStateRecord{};
    CursorState = SoftwareCursor{};
  }

  // Start-up, then what RunViewer does before its loop: the bar, the layout. The events of the
  // layout are not recorded.
  void Show(const kw::KissSet& set, int16_t mode = kMode640x480, uint16_t flags = kViewerFlagsAtStart) {
    ASSERT_NO_FATAL_FAILURE(Start(set, mode, flags));
    ASSERT_EQ(MenuBarBuild(), 0);
    LayoutAndShow();
    Record();
  }

  static void Record() {
    raisedEvents.clear();
    FkissRaiseObserver = [](uint16_t event, uint16_t argument) { raisedEvents.push_back({event, argument}); };
  }

  // An inverted button is a solid block with its digit cut out: even its corner, which no digit
  // reaches, shows the stroke colour.
  static bool Inverted(int row, int d) {
    return MenuBarPixel(MenuButtonX[d], kMenuRowTop[row]) == MenuBarForeground;
  }
  static std::vector<int> InvertedButtons(int row) {
    std::vector<int> digits;
    for (int d = 0; d < 10; ++d) {
      if (Inverted(row, d)) digits.push_back(d);
    }
    return digits;
  }

  // Pixels of the button that are not transparent.
  static int Drawn(int row, int d) {
    int n = 0;
    for (int y = kMenuRowTop[row]; y < kMenuRowTop[row] + kMenuRowHeight; ++y) {
      for (int x = MenuButtonX[d]; x < MenuButtonX[d] + kMenuButtonWidth; ++x) n += MenuBarPixel(x, y) != 0;
    }
    return n;
  }

  static std::vector<uint8_t> ImageBytes() {
    std::vector<uint8_t> bytes(kMenuBarPixelBytes);
    FarRead(MenuBarPixelsAddress(), bytes.data(), bytes.size());
    return bytes;
  }

  // Where image point (x, y) shows on the screen while the view is not scrolled.
  static int ScreenX(int x) { return ObjectTable[0].x[0] + x; }
  static int ScreenY(int y) { return ObjectTable[0].y[0] + y; }

  // The screen's palette indices over the bar's rectangle.
  static std::vector<uint8_t> BarOnScreen() {
    std::vector<uint8_t> shown;
    for (int y = 0; y < kMenuBarHeight; ++y) {
      for (int x = 0; x < kMenuBarWidth; ++x) shown.push_back(MonitorIndexAt(ScreenX(x), ScreenY(y)));
    }
    return shown;
  }

  // A first script step that waits for the viewer's first picture, after which the pointer
  // stands at the centre of the screen.
  void WhenShown() {
    script.When([] { return CursorState.visible != 0; }, [] {});
  }

  // Script steps that click the left or right button at screen point (x, y).
  void ClickAt(int ms, int x, int y, bool right = false) {
    script.After(ms, [x, y] { TheMachine().busMouse.MoveMouse(x - MouseState.MouseX, y - MouseState.MouseY); });
    script.Buttons(30, !right, right).Buttons(30, false, false);
  }
};
