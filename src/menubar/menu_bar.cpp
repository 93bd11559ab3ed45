// The menu bar's picture as cel 0, and the edits that highlight, blank, recolour and hide it.
#include "menubar/menu_bar.h"

#include <cstring>

#include "render/ui_colours.h"
#include "set/set_data.h"
#include "menubar/menu_bar_image.h"

uint16_t MenuBarForeground = kMenuInk;
uint16_t MenuBarShadow = kMenuInkShadow;
uint16_t MenuBarSavedForeground = 0;
uint16_t MenuButtonsInverted[2];

namespace {

constexpr uint16_t kShownEverywhere = 0x3FFF;
// The stroke colour a hidden bar keeps, so that its picture is not lost in the transparent 0.
constexpr uint16_t kHiddenForeground = 2;
constexpr uint16_t kDigits = 10;

void SetUpCelZero() {
  ObjectTable[0].fix = 0;
  CelRecord& cel = CelTable[0];
  const FarPtr pixels = MenuBarPixelsAddress();
  cel.pixelOffset = pixels.off;
  cel.pixelPage = pixels.seg;
  cel.xOffset = cel.yOffset = 0;
  cel.width = kMenuBarWidth;
  cel.height = kMenuBarHeight;
  cel.objectIndex = 0;
  cel.setMask = kAllSetViews;
  cel.depth = 4;
  cel.paletteFile = 0;
  cel.line = 0;
  cel.celFileNumber = kNoCelFile;
  cel.translucency = 0;
  cel.ghosted = 0;
}

// The highlights of the last configuration go first, so that the digits restored below are not
// inverted and the new highlights are the only ones.
void ClearHighlights() {
  for (uint8_t row = 0; row < 2; ++row) {
    for (uint16_t d = 0; d < kDigits; ++d) {
      if (MenuButtonsInverted[row] >> d & 1) MenuButtonToggle(row, d);
    }
  }
}

// The lower row always shows all ten digits; the upper row takes them back from there.
void RestoreUpperDigits() {
  const uint16_t first = MenuButtonX[0] / 2;
  const uint16_t bytes = (MenuButtonX[kDigits - 1] - MenuButtonX[0] + kMenuButtonWidth) / 2;
  for (uint16_t k = 0; k < kMenuRowHeight; ++k) {
    std::memcpy(MenuBarRow(k) + first, MenuBarRow(static_cast<uint16_t>(k + kMenuRowTop[1])) + first, bytes);
  }
}

void BlankUnusedSetButtons() {
  for (uint16_t s = 0; s < kDigits; ++s) {
    if (UsedSetMask >> s & 1) continue;
    for (uint16_t k = 0; k < kMenuRowHeight; ++k) {
      for (uint16_t x = MenuButtonX[s]; x < MenuButtonX[s] + kMenuButtonWidth; ++x) SetMenuBarPixel(x, k, 0);
    }
  }
}

uint8_t LowestUsedSet() {
  for (uint8_t s = 0; s < kDigits; ++s) {
    if (UsedSetMask >> s & 1) return s;
  }
  return 0;
}

// The colour among the first 16 nearest to the complement of colour c; never the transparent 0
// nor c itself, which would make the shadow vanish.
uint16_t ShadowFor(uint16_t c) {
  const uint16_t group = SetPaletteGroups[CurrentSet] & 0xFF;
  uint16_t s = 0;
  if (group < kPaletteGroups) {
    const uint8_t* rgb = ColorTable[group][c];
    const uint16_t colours = ColorCount;
    ColorCount = 16;
    s = NearestColour(static_cast<uint8_t>(255 - rgb[0]), static_cast<uint8_t>(255 - rgb[1]),
                      static_cast<uint8_t>(255 - rgb[2]));
    ColorCount = colours;
  }
  return s == 0 || s == c ? 1 : s;
}

}  // namespace

int MenuBarBuild() {
  if (MenuBarImageCreate() != 0) return 1;
  SetUpCelZero();
  ClearHighlights();
  RestoreUpperDigits();
  BlankUnusedSetButtons();
  CurrentSet = LowestUsedSet();
  MenuButtonToggle(0, CurrentSet);
  MenuButtonToggle(1, SetPaletteGroups[CurrentSet]);
  MenuBarSetColour(kMenuInk);
  return 0;
}

MenuHit MenuBarHitTest(int16_t px, int16_t py) {
  if (!(CelTable[0].setMask >> CurrentSet & 1)) return {kMenuNoItem, 0};
  const int dx = px - ObjectTable[0].x[0], dy = py - ObjectTable[0].y[0];
  // A row takes its first image row too: a pointer pushed against the top edge of the screen
  // stands on the bar's first, and a click there has to reach the button the user sees.
  int row = 0;
  while (row < 2 && !(dy >= kMenuRowTop[row] && dy < kMenuRowTop[row] + kMenuRowHeight)) ++row;
  if (row == 2) return {kMenuNoItem, 0};
  for (uint8_t d = 0; d < kDigits; ++d) {
    if (dx > MenuButtonX[d] && dx < MenuButtonX[d] + kMenuButtonWidth) {
      return {row == 0 ? kMenuSetButton : kMenuGroupButton, d};
    }
  }
  const auto inIcon = [dx](int area) {
    return dx > kMenuIconEdge[area] && dx < kMenuIconEdge[area] + kMenuIconSpan;
  };
  if (inIcon(0)) return {row == 0 ? kMenuDisplayModes : kMenuRestore, 0};
  if (inIcon(1)) return {row == 0 ? kMenuDocuments : kMenuOtherCnf, 0};
  if (inIcon(2) && row == 0) return {kMenuSave, 0};
  return {kMenuNoItem, 0};
}

void MenuButtonToggle(uint8_t row, uint16_t d) {
  if (d >= kDigits) return;
  // Stroke and transparent pixels change places; the shadow stays and outlines the cut-out digit.
  for (uint16_t k = kMenuRowTop[row]; k < kMenuRowTop[row] + kMenuRowHeight; ++k) {
    for (uint16_t x = MenuButtonX[d]; x < MenuButtonX[d] + kMenuButtonWidth; ++x) {
      const uint8_t p = MenuBarPixel(x, k);
      if (p == MenuBarForeground) {
        SetMenuBarPixel(x, k, 0);
      } else if (p == 0) {
        SetMenuBarPixel(x, k, static_cast<uint8_t>(MenuBarForeground));
      }
    }
  }
  MenuButtonsInverted[row] ^= static_cast<uint16_t>(1u << d);
}

void MenuBarSetColour(uint16_t c) {
  if (c >= 16) {
    CelTable[0].setMask = 0;
    c = kHiddenForeground;
  } else {
    CelTable[0].setMask = kShownEverywhere;
  }
  const uint16_t s = ShadowFor(c);
  for (uint16_t y = 0; y < kMenuBarHeight; ++y) {
    for (uint16_t x = 0; x < kMenuBarWidth; ++x) {
      const uint8_t p = MenuBarPixel(x, y);
      if (p == MenuBarForeground) {
        SetMenuBarPixel(x, y, static_cast<uint8_t>(c));
      } else if (p == MenuBarShadow) {
        SetMenuBarPixel(x, y, static_cast<uint8_t>(s));
      }
    }
  }
  MenuBarForeground = c;
  MenuBarShadow = s;
}

void MenuBarToggle() {
  if (MenuBarSavedForeground == 0) {
    MenuBarSavedForeground = MenuBarForeground;
    MenuBarSetColour(16);
  } else {
    MenuBarSetColour(MenuBarSavedForeground);
    MenuBarSavedForeground = 0;
  }
}
