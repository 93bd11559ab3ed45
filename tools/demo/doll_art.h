// The demo doll Mina and her clothes: one drawing function per cel, in a shared doll frame.
//
// Every function paints into a canvas of kFrameWidth × kFrameHeight in which the doll stands at the
// centre, so the cels of one outfit line up when their frame positions coincide. The rug has a
// canvas of its own.
#pragma once

#include <cstdint>

#include "demo/raster.h"

namespace demo {

constexpr int kFrameWidth = 200;
constexpr int kFrameHeight = 340;
constexpr int kRugWidth = 324;
constexpr int kRugHeight = 40;

// Colour numbers of DOLL.KCF, the palette of the 8-bit cels. Ramps run from dark to light.
namespace dollc {
constexpr uint8_t kBackground = 0;
constexpr uint8_t kOutline = 1;
constexpr uint8_t kSkin = 2;   // 8 shades
// Colour 15 is the menu bar's stroke colour in every set (palette file 0's colour 15), so it is
// the near-white of the eyes here, and the hair starts after it.
constexpr uint8_t kIris = 10;  // 4 shades
constexpr uint8_t kLash = 14;
constexpr uint8_t kEyeWhite = 15;
constexpr uint8_t kHair = 16;  // 8 shades
constexpr uint8_t kMouth = 24;
constexpr uint8_t kBlush = 25;
constexpr uint8_t kUnder = 26;  // 4 shades, the camisole and bloomers
constexpr uint8_t kDress = 30;  // 8 shades
constexpr uint8_t kDressDot = 38;
constexpr uint8_t kBorder = 39;  // the "[" line's colour
constexpr uint8_t kRug = 40;     // 4 shades
constexpr uint8_t kShine = 44;   // eye highlights
constexpr uint8_t kRugPattern = 45;
constexpr int kCount = 48;
}  // namespace dollc

// Colour numbers of CLOTHES.KCF, the 16-colour palette of the 4-bit cels.
namespace clothc {
constexpr uint8_t kOutline = 1;
constexpr uint8_t kShirt = 2;  // 3 shades
constexpr uint8_t kSkirt = 5;  // 3 shades
constexpr uint8_t kShoe = 8;
constexpr uint8_t kRibbonDark = 9;
constexpr uint8_t kHat = 10;  // 3 shades
constexpr uint8_t kRibbonLight = 13;
constexpr uint8_t kGrey = 14;
constexpr uint8_t kWhite = 15;
}  // namespace clothc

// 8-bit cels (DOLL.KCF).
void DrawHairBack(Canvas& c);
void DrawBody(Canvas& c);
void DrawBangs(Canvas& c);
void DrawWink(Canvas& c);
void DrawDress(Canvas& c);
void DrawRug(Canvas& c);  // kRugWidth × kRugHeight

// 4-bit cels (CLOTHES.KCF).
void DrawShirt(Canvas& c);
void DrawSkirt(Canvas& c);
void DrawSocks(Canvas& c);
void DrawShoes(Canvas& c);
void DrawHat(Canvas& c);
void DrawFlower(Canvas& c);
void DrawRibbon(Canvas& c);
void DrawBag(Canvas& c);

}  // namespace demo
