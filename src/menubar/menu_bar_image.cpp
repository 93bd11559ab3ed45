#include "menubar/menu_bar_image.h"

#include <cstring>

#include "pc98/machine/dos_process.h"
#include "pc98/dos/machine_calls.h"
#include "ems/work_buffers.h"
#include "menubar/menu_bar_glyphs.h"

FarPtr MenuBarImage;

namespace {

constexpr uint32_t kHeaderBytes = 4;
constexpr uint32_t kImageBytes = kHeaderBytes + kMenuBarPixelBytes;

void ReleaseImage() {
  FarFree(MenuBarImage);
  MenuBarImage = {};
}

FarPtr TakeBlock() {
  FarPtr block = FarMalloc(kImageBytes);
  if (block.IsNull()) {
    // The work buffers take all the heap there is; giving one back makes room.
    WorkBuffersRelease(1);
    block = FarMalloc(kImageBytes);
    WorkBuffersAcquire();
  }
  return block;
}

// Which pixels the strokes cover, with the glyphs placed on it.
struct Ink {
  bool at[kMenuBarHeight][kMenuBarWidth] = {};

  // Centred in the height of the row, the shadow's row counted with the glyph.
  void Place(const Glyph& glyph, uint16_t x, int row) {
    const uint16_t top = static_cast<uint16_t>(kMenuRowTop[row] + (kMenuRowHeight - glyph.height - 1) / 2);
    for (uint16_t r = 0; r < glyph.height; ++r) {
      for (uint16_t c = 0; glyph.rows[r][c]; ++c) {
        if (glyph.rows[r][c] == '#') at[top + r][x + c] = true;
      }
    }
  }

  // Centred on the icon area, the shadow's column counted with the glyph; a wider glyph
  // reaches as far beyond the area on either side.
  void PlaceIcon(const Glyph& glyph, int area, int row) {
    const auto width = static_cast<int>(std::strlen(glyph.rows[0]));
    const int inside = kMenuIconSpan - 1;
    Place(glyph, static_cast<uint16_t>(kMenuIconEdge[area] + 1 + (inside - width - 1) / 2), row);
  }
};

void DrawPicture() {
  Ink ink;
  constexpr uint16_t kLabelX = 1;
  ink.Place(kSetLabelGlyph, kLabelX, 0);
  ink.Place(kColLabelGlyph, kLabelX, 1);
  // Both rows carry the same digits at the same places: the upper row's are restored from the
  // lower row's when a configuration blanked some of them.
  for (int row = 0; row < 2; ++row) {
    for (int d = 0; d < 10; ++d) ink.Place(kDigitGlyphs[d], static_cast<uint16_t>(MenuButtonX[d] + 1), row);
  }
  ink.PlaceIcon(kMonitorGlyph, 0, 0);
  ink.PlaceIcon(kPageGlyph, 1, 0);
  ink.PlaceIcon(kDisketteGlyph, 2, 0);
  ink.PlaceIcon(kUTurnGlyph, 0, 1);
  ink.PlaceIcon(kOneGlyph, 1, 1);

  for (uint16_t y = 0; y < kMenuBarHeight; ++y) {
    for (uint16_t x = 0; x < kMenuBarWidth; ++x) {
      uint8_t value = 0;
      if (ink.at[y][x]) {
        value = kMenuInk;
      } else if (x > 0 && y > 0 && ink.at[y - 1][x - 1]) {
        value = kMenuInkShadow;
      }
      SetMenuBarPixel(x, y, value);
    }
  }
}

}  // namespace

int MenuBarImageCreate() {
  if (!MenuBarImage.IsNull()) return 0;
  const FarPtr block = TakeBlock();
  if (block.IsNull()) return 1;
  MenuBarImage = block;
  DosAtExit(ReleaseImage);
  PokeW(MenuBarImage, kMenuBarWidth);
  PokeW(MenuBarImage + 2, kMenuBarHeight);
  DrawPicture();
  return 0;
}

FarPtr MenuBarPixelsAddress() { return MenuBarImage + kHeaderBytes; }

uint8_t* MenuBarRow(uint16_t y) {
  return FarToHost(MenuBarPixelsAddress()) + static_cast<uint32_t>(y) * kMenuBarRowBytes;
}

uint8_t MenuBarPixel(uint16_t x, uint16_t y) {
  const uint8_t pair = MenuBarRow(y)[x / 2];
  return x & 1 ? pair & 0x0F : pair >> 4;
}

void SetMenuBarPixel(uint16_t x, uint16_t y, uint8_t value) {
  uint8_t& pair = MenuBarRow(y)[x / 2];
  pair = x & 1 ? static_cast<uint8_t>((pair & 0xF0) | (value & 0x0F))
               : static_cast<uint8_t>((pair & 0x0F) | value << 4);
}
