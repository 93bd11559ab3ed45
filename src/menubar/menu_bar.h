// The viewer's menu bar: cel 0 of the set, belonging to object 0, drawn at the top centre of the
// screen in front of every other cel. Its buttons switch the set view and the palette group, its
// icons open the menus.
#pragma once

#include <cstdint>

// Items of the bar, as MenuBarHitTest names them. There is no item 4.
constexpr uint8_t kMenuNoItem = 0, kMenuSetButton = 1, kMenuGroupButton = 2, kMenuSave = 3;
constexpr uint8_t kMenuRestore = 5, kMenuDisplayModes = 6, kMenuDocuments = 7, kMenuOtherCnf = 8;

struct MenuHit {
  uint8_t item;
  uint8_t digit;  // the button's digit, for kMenuSetButton and kMenuGroupButton
};

// The pixel values that mean stroke and shadow in the bar's picture now, and the stroke colour
// remembered while "/" hides the bar (0 while it does not).
extern uint16_t MenuBarForeground;
extern uint16_t MenuBarShadow;
extern uint16_t MenuBarSavedForeground;

// Bit d of row r set while digit button d of that row shows inverted: exactly the current set
// view in row 0 and its palette group in row 1, once the bar is built.
extern uint16_t MenuButtonsInverted[2];

// Sets up cel 0 and object 0 for the loaded configuration: the digits of set views that no cel
// uses are blanked, CurrentSet becomes the lowest used view, its buttons are highlighted and the
// bar is shown in colour 15. 0 = done; 1 = there was no memory for the picture.
int MenuBarBuild();

// The item of the bar at a canvas point; none while the bar is hidden in the current view.
MenuHit MenuBarHitTest(int16_t px, int16_t py);

// Inverts digit button d of the row (0 upper, 1 lower), or puts it back; a digit of 10 or more
// has no button. Only the picture changes: callers redraw.
void MenuButtonToggle(uint8_t row, uint16_t d);

// Recolours the bar's strokes in colour c (below 16), with the shadow colour that stands out
// most against it, and shows the bar in every set view; c of 16 or more hides the bar instead.
// Callers redraw the bar.
void MenuBarSetColour(uint16_t c);

// "/": hides the bar, or shows it again in the colour it had. Callers redraw the bar.
void MenuBarToggle();

// Composes the menu bar's rectangle: object 0's place in set view 0, cel 0's size. Whoever
// changes, hides or moves the bar redraws it through this.
void ComposeMenuBar();
