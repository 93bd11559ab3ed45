// A fixture for the menu commands: the viewer started on a set as the program starts it (on a
// machine of a chosen profile, with the start-up mode recorded), the events heard with whether
// FKiSS ran them, and script steps that open a menu from the bar and choose one of its items.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/display_modes.h"
#include "fkiss/fkiss.h"
#include "menubar/menu_bar_fixture.h"
#include "pc98/core/profile.h"
#include "popup/window.h"
#include "startup/options.h"
#include "menubar/menu_bar_image.h"

// An event as FkissRaise was given it, and whether the engine was on to run its handler.
struct HeardEvent {
  uint16_t event, argument;
  bool handled;
  bool operator==(const HeardEvent&) const = default;
};
inline std::vector<HeardEvent> heardEvents;

class CommandsTest : public MenuBarTest {
 protected:
  // Start-up on the profile's machine in mode m, up to RunViewer; events are heard from then on.
  void StartOn(const kw::KissSet& set, int16_t mode, const Profile& profile = {},
               uint16_t flags = kViewerFlagsAtStart) {
    ASSERT_NO_FATAL_FAILURE(Start(set, mode, flags, profile));
    RequestedMode = CurrentMode = mode;
    Hear();
  }
  // StartOn, then what RunViewer does before its loop: the bar and the first layout.
  void ShowOn(const kw::KissSet& set, int16_t mode, const Profile& profile = {},
              uint16_t flags = kViewerFlagsAtStart) {
    ASSERT_NO_FATAL_FAILURE(StartOn(set, mode, profile, flags));
    ASSERT_EQ(MenuBarBuild(), 0);
    LayoutAndShow();
    Hear();
  }

  static void Hear() {
    heardEvents.clear();
    FkissRaiseObserver = [](uint16_t event, uint16_t argument) {
      heardEvents.push_back({event, argument, (ViewerFlags & kFlagFkissActive) != 0});
    };
  }
  static int Handled() {
    int n = 0;
    for (const HeardEvent& e : heardEvents) n += e.handled;
    return n;
  }

  // Where an icon of the bar shows on the screen: area 0 or 1 of row 0 or 1.
  static int IconX(int area) { return ObjectTable[0].x[0] + kMenuIconEdge[area] + kMenuIconSpan / 2; }
  static int RowY(int row) { return ObjectTable[0].y[0] + kMenuRowTop[row] + kMenuRowHeight / 2; }

  // Steps that click the icon and, once its menu is open, choose item i (the pointer starts on
  // the first one); i of -1 leaves the menu with the right button.
  void ChooseFromIcon(int area, int row, int i) {
    // The bar's place is read when the step is played: the layout may have moved it.
    script.After(20, [area, row] {
      TheMachine().busMouse.MoveMouse(IconX(area) - MouseState.MouseX, RowY(row) - MouseState.MouseY);
    });
    script.Buttons(30, true, false).Buttons(30, false, false);
    ChooseItem(i);
  }

  // Steps that, once a menu is open, choose item i, or leave it with the right button for -1.
  void ChooseItem(int i) {
    script.When([] { return WindowSave.x2 >= WindowSave.x1; }, [] {});
    if (i < 0) {
      script.Buttons(20, false, true).Buttons(30, false, false);
      return;
    }
    // An item at a time: the bus mouse's counters hold less than a long menu's height.
    for (int k = 0; k < i; ++k) script.Move(10, 0, 16);
    script.Buttons(20, true, false).Buttons(30, false, false);
  }
};
