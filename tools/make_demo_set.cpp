// modavu-make-demo: draws the bundled demo set (Mina and her clothes) into a directory.
//
// Usage: modavu-make-demo [directory]   (default samples/demo)
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "demo/doll_art.h"
#include "kisswriter/kiss_writer.h"

namespace {

using demo::Box;
using demo::Canvas;
using kisswriter::CelLayout;
using kisswriter::Rgb;

// Draws a doll and her clothes and writes them as a complete set with configuration, palettes and
// a text file. MakeItems lists the cels, and DrawCels must run next, since it fills in their
// pixels and offsets and finds the origin of each object. main then uses those origins to place
// worn pieces in each set view, makes both palettes from the same themes, and hands everything to
// WriteSet. Nothing reaches the disk before that last step.
constexpr int kPlayfieldWidth = 576;
constexpr int kPlayfieldHeight = 360;
constexpr int kSetViews = 4;
constexpr int kFrameX = 188;  // where the doll frame lies on the playfield
constexpr int kFrameY = 6;
// Indices into kThemes: the views open in spring, mint, sunny and evening colours.
constexpr int kSetGroups[kSetViews] = {0, 1, 2, 6};  // palette group of each set view

// ---- Palettes

Rgb Mix(Rgb a, Rgb b, double t) {
  // The difference is taken as int, so it may be negative. Adding 0.5 before the cut rounds to
  // nearest: from 200 to 40 at t = 0.3 gives 152.5 and so 152. t must lie between 0 and 1 for the
  // result to fit a byte.
  auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x + (y - x) * t + 0.5); };
  return {m(a.red, b.red), m(a.green, b.green), m(a.blue, b.blue)};
}

// n shades of base from a cool shadow (darkness 0 to 1) up to a light tint.
std::vector<Rgb> Ramp(Rgb base, int n, double darkness) {
  // The darkened base is pulled 18 percent towards violet, so shadows change in hue and not just
  // in brightness.
  const Rgb dark = Mix(Mix(base, {0, 0, 0}, darkness), {70, 40, 110}, 0.18);
  const Rgb light = Mix(base, {255, 255, 255}, 0.5);
  std::vector<Rgb> ramp;
  for (int i = 0; i < n; ++i) {
    // A single shade would take t = 1, the light end, which also avoids dividing by zero.
    const double t = n > 1 ? static_cast<double>(i) / (n - 1) : 1.0;
    // The base colour sits at t = 0.65, so more of the ramp goes to shadow than to light. With 8
    // shades, 0 to 4 lie on the dark side and 5 to 7 on the light side.
    ramp.push_back(t < 0.65 ? Mix(dark, base, t / 0.65) : Mix(base, light, (t - 0.65) / 0.35));
  }
  return ramp;
}

// One colouring of the whole set: a palette group of both palette files.
struct Theme {
  const char* name;
  Rgb skin, hair, iris, under, dress, dot, rug, rugPattern, background, border;
  Rgb shirt, skirt, shoe, ribbon, hat;
};

// The colours are matched to the fields of Theme by position, so both orders must change together.
// A theme's index is its group number in both palette files, which kSetGroups and the list in
// DemoText depend on.
const Theme kThemes[10] = {
    {"spring",
     {255, 222, 196},
     {139, 84, 52},
     {70, 120, 210},
     {250, 250, 252},
     {244, 138, 170},
     {255, 255, 255},
     {190, 150, 200},
     {250, 236, 190},
     {252, 246, 232},
     {176, 150, 130},
     {176, 206, 244},
     {52, 64, 126},
     {150, 38, 48},
     {214, 44, 64},
     {236, 206, 138}},
    {"mint",
     {255, 222, 196},
     {236, 196, 98},
     {60, 160, 110},
     {255, 240, 245},
     {110, 200, 170},
     {255, 255, 240},
     {150, 190, 170},
     {245, 245, 230},
     {232, 246, 238},
     {120, 160, 140},
     {242, 242, 246},
     {186, 48, 62},
     {60, 40, 40},
     {50, 66, 150},
     {244, 242, 236}},
    {"sunny",
     {224, 172, 132},
     {48, 42, 58},
     {120, 76, 40},
     {252, 252, 252},
     {246, 202, 70},
     {255, 255, 255},
     {200, 120, 90},
     {250, 220, 160},
     {255, 240, 222},
     {190, 140, 110},
     {246, 142, 118},
     {78, 120, 184},
     {90, 60, 40},
     {240, 186, 40},
     {232, 200, 130}},
    {"lilac",
     {255, 226, 210},
     {240, 146, 186},
     {150, 90, 200},
     {255, 255, 255},
     {182, 150, 232},
     {255, 240, 250},
     {160, 140, 200},
     {240, 220, 250},
     {246, 238, 252},
     {150, 130, 180},
     {226, 206, 246},
     {110, 70, 150},
     {70, 40, 90},
     {230, 100, 160},
     {250, 236, 246}},
    {"autumn",
     {206, 146, 104},
     {92, 56, 40},
     {170, 110, 30},
     {250, 246, 236},
     {220, 110, 50},
     {255, 236, 200},
     {150, 100, 70},
     {230, 190, 120},
     {248, 236, 214},
     {160, 120, 80},
     {250, 234, 200},
     {120, 70, 40},
     {60, 36, 28},
     {180, 50, 40},
     {200, 160, 90}},
    {"frost",
     {255, 230, 220},
     {176, 186, 214},
     {70, 130, 220},
     {255, 255, 255},
     {170, 210, 246},
     {255, 255, 255},
     {140, 170, 210},
     {230, 240, 255},
     {236, 244, 252},
     {130, 150, 180},
     {250, 250, 255},
     {120, 126, 150},
     {40, 50, 80},
     {90, 140, 220},
     {230, 236, 250}},
    {"evening",
     {250, 214, 190},
     {196, 70, 52},
     {60, 170, 100},
     {240, 236, 250},
     {64, 54, 96},
     {230, 200, 90},
     {90, 60, 110},
     {210, 180, 90},
     {44, 46, 84},
     {20, 20, 40},
     {46, 44, 58},
     {180, 40, 60},
     {30, 30, 40},
     {220, 180, 60},
     {66, 60, 90}},
    {"meadow",
     {142, 92, 62},
     {36, 30, 30},
     {100, 60, 30},
     {255, 255, 255},
     {246, 246, 246},
     {240, 120, 150},
     {120, 170, 90},
     {240, 230, 140},
     {246, 248, 220},
     {150, 160, 100},
     {250, 220, 80},
     {60, 140, 80},
     {120, 60, 40},
     {240, 120, 150},
     {240, 220, 160}},
    {"forest",
     {255, 220, 194},
     {160, 62, 40},
     {110, 130, 60},
     {250, 250, 240},
     {70, 150, 90},
     {250, 250, 220},
     {120, 100, 70},
     {200, 220, 150},
     {230, 240, 222},
     {110, 130, 100},
     {246, 238, 214},
     {110, 80, 60},
     {70, 50, 30},
     {60, 120, 70},
     {190, 160, 110}},
    {"marine",
     {255, 224, 204},
     {66, 104, 196},
     {210, 160, 40},
     {255, 255, 255},
     {210, 50, 60},
     {255, 255, 255},
     {70, 90, 150},
     {240, 240, 250},
     {238, 240, 246},
     {100, 110, 140},
     {40, 56, 110},
     {250, 250, 250},
     {180, 30, 40},
     {200, 40, 50},
     {250, 250, 250}},
};

constexpr Rgb kOutlineColour{58, 34, 48};

std::vector<Rgb> DollColours(const Theme& t) {
  std::vector<Rgb> c(demo::dollc::kCount, Rgb{});
  // Copies a whole ramp without a bounds check, so first plus the ramp's length must stay within
  // kCount.
  auto put = [&c](int first, const std::vector<Rgb>& ramp) {
    std::copy(ramp.begin(), ramp.end(), c.begin() + first);
  };
  using namespace demo::dollc;
  c[kBackground] = t.background;
  c[kOutline] = kOutlineColour;
  put(kSkin, Ramp(t.skin, 8, 0.32));
  put(kHair, Ramp(t.hair, 8, 0.55));
  put(kIris, Ramp(t.iris, 4, 0.55));
  c[kEyeWhite] = {255, 255, 255};
  c[kLash] = {40, 26, 36};
  c[kMouth] = {200, 84, 96};
  // Derived from the skin, so the cheeks suit each theme's complexion.
  c[kBlush] = Mix(t.skin, {255, 110, 130}, 0.3);
  put(kUnder, Ramp(t.under, 4, 0.25));
  put(kDress, Ramp(t.dress, 8, 0.5));
  c[kDressDot] = t.dot;
  // The configuration names this same index as its border colour.
  c[kBorder] = t.border;
  put(kRug, Ramp(t.rug, 4, 0.35));
  c[kShine] = {255, 255, 255};
  c[kRugPattern] = t.rugPattern;
  // These fixed indices need kCount to be at least 48.
  c[46] = c[47] = t.background;  // spare
  return c;
}

std::vector<Rgb> ClothesColours(const Theme& t) {
  // 16 colours, the group size of the old palette layout in which this file is written.
  std::vector<Rgb> c(16, Rgb{});
  using namespace demo::clothc;
  c[kOutline] = kOutlineColour;
  const auto shirt = Ramp(t.shirt, 3, 0.4), skirt = Ramp(t.skirt, 3, 0.4),
             hat = Ramp(t.hat, 3, 0.4);
  std::copy(shirt.begin(), shirt.end(), c.begin() + kShirt);
  std::copy(skirt.begin(), skirt.end(), c.begin() + kSkirt);
  std::copy(hat.begin(), hat.end(), c.begin() + kHat);
  c[kShoe] = t.shoe;
  c[kRibbonDark] = Mix(t.ribbon, {40, 20, 60}, 0.3);
  c[kRibbonLight] = t.ribbon;
  c[kGrey] = {196, 196, 210};
  c[kWhite] = {250, 250, 250};
  return c;
}

// ---- Cels and objects

struct CelItem {
  const char* file;
  // Also the row in kPlaces and the index into the origins, so it must stay below kObjectCount.
  // Several cels may share an object and then move as one.
  int object;
  uint8_t depth;
  // kOld is possible only for a cel that ends up with no offset inside its object; DrawCels checks
  // this.
  CelLayout layout;
  // Counts the palette lines in the order main writes them: 0 is DOLL.KCF, 1 is CLOTHES.KCF.
  int palette;
  void (*draw)(Canvas&);
  // A bit mask of the set views in which the cel appears.
  uint16_t sets;
  const char* comment;
  int fix = 0;
  bool inFrame = true;  // drawn in the doll frame (the rug is not)
  // Filled in by DrawCels.
  kisswriter::Cel cel{};
  Box box{};
};

// Cel lines in drawing priority: the first is drawn in front.
std::vector<CelItem> MakeItems() {
  using kisswriter::SetMask;
  const uint16_t all = SetMask({0, 1, 2, 3});
  // The order matters where cels overlap: the flower comes before the hat, and the wink before the
  // body, so that they show on top. The bag's mask leaves out view 3, in step with kNotShown in
  // its row of kPlaces.
  return {
      {"BAG.CEL", 8, 4, CelLayout::kCurrent, 1, demo::DrawBag, SetMask({0, 1, 2}),
       "A little handbag"},
      {"FLOWER.CEL", 3, 4, CelLayout::kCurrent, 1, demo::DrawFlower, all,
       "Click the hat to pin or unpin its flower"},
      {"HAT.CEL", 3, 4, CelLayout::kCurrent, 1, demo::DrawHat, all, "Straw hat"},
      {"RIBBON.CEL", 4, 4, CelLayout::kOld, 1, demo::DrawRibbon, all, "Hair ribbon"},
      {"BANGS.CEL", 0, 8, CelLayout::kCurrent, 0, demo::DrawBangs, all, "", 100},
      {"WINK.CEL", 0, 8, CelLayout::kCurrent, 0, demo::DrawWink, all, "", 100},
      {"SHIRT.CEL", 1, 4, CelLayout::kCurrent, 1, demo::DrawShirt, all,
       "Blouse with puffed sleeves", 3},
      {"SKIRT.CEL", 2, 4, CelLayout::kCurrent, 1, demo::DrawSkirt, all, "Pleated skirt", 2},
      {"DRESS.CEL", 5, 8, CelLayout::kCurrent, 0, demo::DrawDress, all, "Polka-dot sundress"},
      {"SHOES.CEL", 6, 4, CelLayout::kOld, 1, demo::DrawShoes, all, "Strap shoes"},
      {"SOCKS.CEL", 7, 4, CelLayout::kOld, 1, demo::DrawSocks, all, "Knee socks", 1},
      {"BODY.CEL", 0, 8, CelLayout::kCurrent, 0, demo::DrawBody, all,
       "Mina, the MODAVU demo doll. Click her to make her wink.", 100},
      {"HAIRBACK.CEL", 0, 8, CelLayout::kCurrent, 0, demo::DrawHairBack, all, "", 100},
      {"RUG.CEL", 9, 8, CelLayout::kCurrent, 0, demo::DrawRug, all, "@F(DEMO.TXT) About this set",
       9999, false},
  };
}

// Each object needs at least one cel in MakeItems, or its origin would keep the huge starting
// value.
constexpr int kObjectCount = 10;

// Each object's position per set view: worn (at the doll) or laid at a playfield point.
struct Place {
  // When true, x and y are ignored and main works out the position from the drawing.
  bool worn;
  int x = 0;
  int y = 0;
  bool unset = false;  // written as "*": the object is not shown in that view
};
constexpr Place W{true};
constexpr Place kNotShown{false, 0, 0, true};
constexpr Place At(int x, int y) { return {false, x, y}; }

// Rows: objects 0 to 9; columns: set views 0 to 3.
const Place kPlaces[kObjectCount][kSetViews] = {
    /* 0 body   */ {W, W, W, W},
    /* 1 shirt  */ {W, At(28, 96), At(24, 40), At(40, 70)},
    /* 2 skirt  */ {W, At(34, 226), At(34, 160), At(440, 176)},
    /* 3 hat    */ {At(414, 24), At(30, 18), W, At(412, 52)},
    /* 4 ribbon */ {W, At(168, 36), At(482, 216), W},
    /* 5 dress  */ {At(38, 56), At(404, 40), W, W},
    /* 6 shoes  */ {W, At(424, 300), W, W},
    /* 7 socks  */ {W, At(490, 210), At(414, 150), W},
    /* 8 bag    */ {At(458, 168), At(508, 118), W, kNotShown},
    /* 9 rug    */ {At(126, 318), At(126, 318), At(126, 318), At(126, 318)},
};

// Takes two passes, because an object's origin is the smallest left and top edge over all its cels
// and is known only once every one is drawn. If two cels start at x 40 and 55, the origin is 40
// and their offsets are 0 and 15.
bool DrawCels(std::vector<CelItem>& items, int origin[kObjectCount][2]) {
  // A start far beyond any canvas coordinate, so that the first cel of an object replaces it.
  for (int o = 0; o < kObjectCount; ++o) origin[o][0] = origin[o][1] = 1 << 20;
  for (CelItem& item : items) {
    Canvas canvas = item.inFrame ? Canvas(demo::kFrameWidth, demo::kFrameHeight)
                                 : Canvas(demo::kRugWidth, demo::kRugHeight);
    item.draw(canvas);
    // Bounds must be taken after drawing. The cel is then cropped to them, and the position lost
    // by cropping survives in the box.
    item.box = canvas.Bounds();
    item.cel = canvas.Crop(item.box, item.depth);
    origin[item.object][0] = std::min(origin[item.object][0], item.box.x0);
    origin[item.object][1] = std::min(origin[item.object][1], item.box.y0);
  }
  for (CelItem& item : items) {
    // The origin is the minimum over these boxes, so the difference is never negative and the cast
    // keeps its value.
    item.cel.xOffset = static_cast<uint16_t>(item.box.x0 - origin[item.object][0]);
    item.cel.yOffset = static_cast<uint16_t>(item.box.y0 - origin[item.object][1]);
    // An object with a single cel passes, since that cel is its own origin; an old-layout cel that
    // shares an object must start at the object's left and top edges.
    if (item.layout == CelLayout::kOld && (item.cel.xOffset != 0 || item.cel.yOffset != 0)) {
      std::fprintf(stderr, "%s: an old-layout cel cannot have an offset\n", item.file);
      return false;
    }
  }
  return true;
}

// Repeats facts held elsewhere: file names, the count of 14 cels, the fix values, the views and
// the theme order. A change to MakeItems, kThemes or kSetGroups has to be carried over here by
// hand.
std::string DemoText() {
  return "MODAVU demo set: Mina\r\n"
         "=====================\r\n"
         "\r\n"
         "Mina is the paper doll that comes with MODAVU. She and her clothes were drawn\r\n"
         "by a program, tools/make_demo_set.cpp, from ellipses, tapered limbs and simple\r\n"
         "shading, so the set is the project's own and may be copied freely.\r\n"
         "\r\n"
         "Files\r\n"
         "  DEMO.CNF      the configuration\r\n"
         "  DOLL.KCF      palette of the 8-bit cels (current layout, 24-bit, 48 colours)\r\n"
         "  CLOTHES.KCF   palette of the 4-bit cels (old 320-byte layout, 16 colours)\r\n"
         "  *.CEL         14 cels: 8-bit and 4-bit, current and old layout\r\n"
         "\r\n"
         "Set views (keys 0 to 3)\r\n"
         "  0  blouse, pleated skirt, knee socks, shoes and ribbon; spring colours\r\n"
         "  1  in her camisole, with every piece of clothing laid out around her\r\n"
         "  2  sundress, straw hat and handbag, with sunny colours\r\n"
         "  3  evening: the sundress with ribbon, socks and shoes, in night colours\r\n"
         "Each of the ten palette groups (spring, mint, sunny, lilac, autumn, frost,\r\n"
         "evening, meadow, forest, marine) changes her hair, eyes, skin and clothes.\r\n"
         "\r\n"
         "Things to try\r\n"
         "  - Mina herself is fixed (fix 100): she will not move until you have tried\r\n"
         "    to drag her a hundred times. The rug does not move at all (fix 9999).\r\n"
         "  - The blouse (fix 3), skirt (fix 2) and socks (fix 1) stick a little.\r\n"
         "  - Click Mina and she winks (FKiSS: press, map, timer, alarm, unmap).\r\n"
         "  - Click the hat to pin a flower on it or take it off again (altmap).\r\n"
         "  - Right-click a piece of clothing to read its comment; right-click the\r\n"
         "    rug with comment commands enabled to read this file.\r\n";
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path dir = argc > 1 ? argv[1] : "samples/demo";
  std::vector<CelItem> items = MakeItems();
  int origin[kObjectCount][2];
  // The drawing check comes first, so a rejected cel leaves the target directory untouched.
  if (!DrawCels(items, origin)) return 1;

  kisswriter::KissSet set;
  set.cnfName = "DEMO.CNF";
  set.cnf = kisswriter::CnfBuilder(kisswriter::LineEnd::kCrLf);
  // Refers to the builder inside set, so the lines added below end up in what WriteSet writes.
  kisswriter::CnfBuilder& cnf = set.cnf;
  cnf.Comment("MODAVU demo set: Mina, drawn by tools/make_demo_set.cpp")
      .Comment("Set views: 0 dressed, 1 undressed, 2 sundress and hat, 3 evening")
      .Blank()
      .Playfield(kPlayfieldWidth, kPlayfieldHeight)
      .Border(demo::dollc::kBorder)
      .Palette("DOLL.KCF", "8-bit cels: skin, hair, eyes, dress, rug")
      .Palette("CLOTHES.KCF", "4-bit cels: blouse, skirt, shoes, socks, hat, ribbon, bag")
      .Blank()
      .Comment("#object[.fix] file [*palette] :set views ;comment");
  // Written in the order of MakeItems, since the order of these lines is the drawing priority.
  for (const CelItem& item : items) {
    cnf.Cel({.object = item.object,
             .fix = item.fix,
             .file = item.file,
             .palette = item.palette,
             .setMask = item.sets,
             .comment = item.comment});
  }
  cnf.Blank();
  for (int s = 0; s < kSetViews; ++s) {
    std::vector<kisswriter::Position> positions;
    // Positions carry no object number; their order alone ties them to objects 0 to 9.
    for (int o = 0; o < kObjectCount; ++o) {
      const Place& p = kPlaces[o][s];
      if (p.worn) {
        // Adds back the origin that DrawCels took out of the offsets, so a worn piece lands where
        // it was drawn in the frame. With an origin at x 40 the object goes to 188 + 40 = 228, and
        // a cel offset by 15 appears at 243.
        positions.push_back({kFrameX + origin[o][0], kFrameY + origin[o][1]});
      } else {
        positions.push_back({p.x, p.y, p.unset});
      }
    }
    cnf.Set(kSetGroups[s], positions, 5);
  }
  // The wink and flower cels are hidden at the start. A press on object 0 shows the wink and sets
  // timer 1, whose alarm hides it again; a press on object 3 toggles the flower. File and object
  // numbers here must agree with MakeItems.
  cnf.Blank()
      .Comment("FKiSS: Mina winks when she is clicked; the hat's flower comes and goes.")
      .Fkiss("EventHandler")
      .Fkiss("initialize() unmap(\"WINK.CEL\") unmap(\"FLOWER.CEL\")")
      .Fkiss("press(#0) map(\"WINK.CEL\") timer(1,450)")
      .Fkiss("alarm(1) unmap(\"WINK.CEL\")")
      .Fkiss("press(#3) altmap(\"FLOWER.CEL\")");

  for (const CelItem& item : items) set.AddCel(item.file, item.cel, item.layout);
  kisswriter::Palette doll{.bitsPerColor = 24, .groups = {}};
  kisswriter::Palette clothes{.bitsPerColor = 12, .groups = {}};
  // Filling both palettes in one loop gives them the same group numbers, so switching groups
  // recolours doll and clothes together.
  for (const Theme& t : kThemes) {
    doll.groups.push_back(DollColours(t));
    clothes.groups.push_back(ClothesColours(t));
  }
  set.AddPalette("DOLL.KCF", doll);
  // The old layout stores 10 groups of 16 colours, just what kThemes and ClothesColours supply, so
  // nothing is padded or cut.
  set.AddPalette("CLOTHES.KCF", clothes, kisswriter::PaletteLayout::kOld);
  // The rug's comment in MakeItems refers to the file by this name.
  set.AddText("DEMO.TXT", DemoText());

  if (!kisswriter::WriteSet(dir, set)) {
    std::fprintf(stderr, "modavu-make-demo: cannot write the set into %s\n", dir.string().c_str());
    return 1;
  }
  // The configuration is not among set.files, so its size is added here and one is added to the
  // file count below.
  size_t bytes = set.cnf.Text().size();
  for (const auto& [name, data] : set.files) bytes += data.size();
  std::printf("Wrote %zu files (%zu bytes) into %s\n", set.files.size() + 1, bytes,
              dir.string().c_str());
  for (const CelItem& item : items) {
    std::printf("  %-12s object %d  %3d x %3d  offset %3d,%3d  depth %d\n", item.file, item.object,
                item.cel.width, item.cel.height, item.cel.xOffset, item.cel.yOffset, item.depth);
  }
  return 0;
}
