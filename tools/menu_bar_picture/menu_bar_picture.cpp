#include "menu_bar_picture/menu_bar_picture.h"

#include <cstring>

#include "menubar/menu_bar_glyphs.h"
#include "menubar/menu_bar_image.h"

namespace {

constexpr int kGlyphWidth = 7, kGlyphHeight = 11;
// The numbers' strips: a glyph and a margin above and below it.
constexpr int kStripHeight = (kGlyphHeight + 4) * kMenuBarLabelScale;

struct Label {
  int number;
  int barX;  // the centre of what it points at, in the bar's pixels
  bool upper;
};

// The row's label, SET or COL, 20 pixels wide from x = 1: over the digits the number would stand
// over blank buttons in a set that leaves set views unused.
constexpr int kRowLabelCentre = 11;
constexpr int IconCentre(int i) { return kMenuIconEdge[i] + kMenuIconSpan / 2; }

constexpr Label kLabels[] = {
    {1, kRowLabelCentre, true},  {3, IconCentre(0), true},  {4, IconCentre(1), true},
    {5, IconCentre(2), true},    {2, kRowLabelCentre, false}, {6, IconCentre(0), false},
    {7, IconCentre(1), false},
};

void Put(RgbImage& image, int x, int y, const std::array<uint8_t, 3>& colour) {
  std::memcpy(&image.rgb[(static_cast<size_t>(y) * image.width + x) * 3], colour.data(), 3);
}

void DrawDigit(RgbImage& image, int digit, int centreX, int top, const std::array<uint8_t, 3>& ink) {
  const Glyph& glyph = kDigitGlyphs[digit];
  const int left = centreX - kGlyphWidth * kMenuBarLabelScale / 2;
  for (int row = 0; row < glyph.height; ++row)
    for (int col = 0; col < kGlyphWidth; ++col)
      if (glyph.rows[row][col] == '#')
        for (int dy = 0; dy < kMenuBarLabelScale; ++dy)
          for (int dx = 0; dx < kMenuBarLabelScale; ++dx)
            Put(image, left + col * kMenuBarLabelScale + dx, top + row * kMenuBarLabelScale + dy, ink);
}

}  // namespace

RgbImage MenuBarPicture(const RgbImage& screen) {
  const int barLeft = (screen.width - kMenuBarWidth) / 2;
  RgbImage picture;
  picture.width = kMenuBarWidth * kMenuBarPictureScale;
  picture.height = kMenuBarHeight * kMenuBarPictureScale + 2 * kStripHeight;
  picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
  // The strips take the colour behind the bar, so that the bar seems to stand on the screen.
  const std::array<uint8_t, 3> backdrop = screen.At(barLeft, 0);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) Put(picture, x, y, backdrop);
  for (int y = 0; y < kMenuBarHeight * kMenuBarPictureScale; ++y)
    for (int x = 0; x < picture.width; ++x)
      Put(picture, x, kStripHeight + y,
          screen.At(barLeft + x / kMenuBarPictureScale, y / kMenuBarPictureScale));
  const std::array<uint8_t, 3> ink{0, 0, 0};
  const int margin = 2 * kMenuBarLabelScale;
  for (const Label& label : kLabels) {
    const int top = label.upper ? margin : picture.height - kStripHeight + margin;
    DrawDigit(picture, label.number, label.barX * kMenuBarPictureScale, top, ink);
  }
  return picture;
}
