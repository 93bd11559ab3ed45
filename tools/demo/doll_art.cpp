// Mina, the demo doll, and her clothes, drawn from ellipses, tapered limbs and profiles.
#include "demo/doll_art.h"

#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace demo {
namespace {

constexpr double kPi = 3.14159265358979323846;
// The dolls' vertical axis, x = 100 in the 200-wide frame. The body and clothes are laid out
// around this value, in places as a literal 100, so changing kFrameWidth alone would pull the
// mirrored parts away from the fixed ones.
constexpr double kCentre = kFrameWidth / 2.0;

// Reflects about the centre line: x = 76 becomes 200 - 76 = 124. Applying it twice gives the
// starting value back, and y is left alone, so left-side coordinates are enough to describe a
// pair.
double Mirror(double x) { return 2 * kCentre - x; }
Vec Mirror(Vec v) { return {Mirror(v.x), v.y}; }

// A smooth function through (y, value) keys, flat beyond the first and last.
std::function<double(double)> Smooth(std::vector<std::pair<double, double>> keys) {
  // The keys must be non-empty and sorted by ascending y, because the search stops at the first
  // key at or below the point. They are captured by value, so the returned function does not
  // depend on the caller's list.
  return [keys](double y) {
    if (y <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
      if (y <= keys[i].first) {
        const auto [y0, v0] = keys[i - 1];
        const auto [y1, v1] = keys[i];
        // y1 is greater than y0 here even if two keys share a y: the earlier key has already
        // answered for that y, so a repeated key makes a step instead of a division by zero.
        const double t = (y - y0) / (y1 - y0);
        // Cosine easing has zero slope at both ends, so neighbouring pieces meet without a kink.
        // Halfway between the torso keys (121, 28) and (140, 23.5), at y = 130.5, s is 0.5 and the
        // result is 25.75.
        const double s = (1 - std::cos(t * kPi)) / 2;
        return v0 + (v1 - v0) * s;
      }
    }
    return keys.back().second;
  };
}

// A body of revolution about the doll's centre line with half-width halfWidth(y).
Shape Symmetric(double y0, double y1, std::function<double(double)> halfWidth) {
  return Profile(
      y0, y1, [halfWidth](double y) { return kCentre - halfWidth(y); },
      [halfWidth](double y) { return kCentre + halfWidth(y); });
}

// The points y >= y0 and y <= y1 (a horizontal band), for clipping.
Shape Band(double y0, double y1) {
  Shape s;
  // Both edges belong to the band. There is no limit on x, so intersecting with a band trims a
  // shape vertically only.
  s.inside = [=](double, double y) { return y >= y0 && y <= y1; };
  s.light = [](double, double) { return 0.5; };
  // The box is finite although the band is not: 1000 either way is far beyond both canvases, and
  // the extra unit above and below keeps fractional edges inside it.
  s.box = {-1000, static_cast<int>(std::floor(y0)) - 1, 1000, static_cast<int>(std::ceil(y1)) + 1};
  return s;
}

// Points along an elliptical arc from angle a0 to a1 (radians, 0 = right, pi/2 = down).
std::vector<Vec> Arc(double cx, double cy, double rx, double ry, double a0, double a1, int n = 12) {
  // Yields n + 1 points with both ends included, so n must be at least 1. A sweep from 0 to 2 pi
  // ends where it began, which closes the rings on the rug and the hat. Since y grows downwards,
  // angles between pi and 2 pi trace the upper half.
  std::vector<Vec> points;
  for (int i = 0; i <= n; ++i) {
    const double a = a0 + (a1 - a0) * i / n;
    points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return points;
}

// Builds a ramp of N consecutive colour numbers. N has to match the shades reserved in the
// palette: RampOf<8>(kSkin) gives 2 to 9, and one more would run into kIris at 10.
template <size_t N>
std::array<uint8_t, N> RampOf(uint8_t first) {
  std::array<uint8_t, N> r{};
  for (size_t i = 0; i < N; ++i) r[i] = static_cast<uint8_t>(first + i);
  return r;
}

const auto kSkinRamp = RampOf<8>(dollc::kSkin);
const auto kHairRamp = RampOf<8>(dollc::kHair);
const auto kIrisRamp = RampOf<4>(dollc::kIris);
const auto kUnderRamp = RampOf<4>(dollc::kUnder);
const auto kDressRamp = RampOf<8>(dollc::kDress);
const auto kRugRamp = RampOf<4>(dollc::kRug);
const auto kShirtRamp = RampOf<3>(clothc::kShirt);
const auto kSkirtRamp = RampOf<3>(clothc::kSkirt);
const auto kHatRamp = RampOf<3>(clothc::kHat);
// These ramps are written out because their colours are not one consecutive run of shades.
// Repeating an entry gives that colour a larger share of the ramp, here half for each ribbon
// colour.
constexpr uint8_t kRibbonRamp[] = {clothc::kRibbonDark, clothc::kRibbonDark, clothc::kRibbonLight,
                                   clothc::kRibbonLight};
constexpr uint8_t kSockRamp[] = {clothc::kGrey, clothc::kWhite, clothc::kWhite};
constexpr uint8_t kShoeRamp[] = {clothc::kShoe, clothc::kShoe, clothc::kShoe, clothc::kGrey};

// ---- The body's parts, shared by the body, the wink and the clothes that follow it.

const auto kTorsoHalfWidth =
    Smooth({{106, 14}, {112, 25}, {121, 28}, {140, 23.5}, {165, 19}, {188, 26}, {202, 27}});
// The first key equals the horizontal radius of the dome in DrawHairBack, 42 at y = 60, so the
// hanging hair continues the dome without a step. Change the two together.
const auto kHairHalfWidth = Smooth({{60, 42}, {100, 44}, {140, 46}, {168, 41}});

// Two tapered segments that meet at joint, with a radius for each of the three points. Coordinates
// are for the limb at x < 100; the shape functions mirror them for the other side.
struct Limb {
  Vec top, joint, bottom;
  double rTop, rJoint, rBottom;
};
constexpr Limb kArm{{76, 120}, {63, 166}, {55, 208}, 8.5, 7, 5.2};
constexpr Limb kLeg{{89, 196}, {90, 262}, {91, 316}, 13, 8.6, 5};
constexpr Vec kHand{53, 216};
constexpr Vec kFoot{89, 324};

// The face is lit nearly flat, as faces in drawn dolls are; one light for both ellipses keeps the
// jaw from showing a seam.
Shape Head() {
  // A wide upper ellipse and a narrower one set 12 lower, which forms the cheeks and chin and ends
  // at y = 98.
  Shape head = Union({Ellipse(100, 58, 34, 34), Ellipse(100, 70, 29, 28)});
  const Shape skull = Ellipse(100, 62, 36, 40);
  // Squeezes the light into the top of the range: 0 becomes 0.6, 0.5 becomes 0.8 and 1 stays 1.
  head.light = [skull](double x, double y) { return 0.6 + 0.4 * skull.light(x, y); };
  return head;
}

// Both segments use rJoint at the knee, so the outline runs through it unbroken. The ellipse at y
// = 282 adds the calf, being wider there (8.8) than the tapering segment (about 7.3). DrawBody
// also uses this shape for the bloomers and DrawSocks for the socks, so a change here moves them
// too.
Shape LegShape(bool right) {
  auto m = [right](Vec v) { return right ? Mirror(v) : v; };
  return Union({Capsule(m(kLeg.top), m(kLeg.joint), kLeg.rTop, kLeg.rJoint),
                Capsule(m(kLeg.joint), m(kLeg.bottom), kLeg.rJoint, kLeg.rBottom),
                Ellipse(m({kLeg.joint.x - 0.5, 282}).x, 282, 8.8, 15)});
}

Shape FootShape(bool right) {
  const Vec f = right ? Mirror(kFoot) : kFoot;
  return Ellipse(f.x, f.y, 8, 5.5);
}

Shape ArmShape(bool right) {
  auto m = [right](Vec v) { return right ? Mirror(v) : v; };
  return Union({Capsule(m(kArm.top), m(kArm.joint), kArm.rTop, kArm.rJoint),
                Capsule(m(kArm.joint), m(kArm.bottom), kArm.rJoint, kArm.rBottom)});
}

Shape HandShape(bool right) {
  const Vec h = right ? Mirror(kHand) : kHand;
  return Ellipse(h.x, h.y, 6.3, 8.5);
}

// Paints from back to front: white, iris, pupil, highlights, then the lid line over the upper
// edge. The iris light is 0 at y - 6 and 1 at y + 8, so for an eye at y = 70 it climbs from 64 to
// 78.
void DrawEye(Canvas& c, double x, double y, bool left) {
  const uint8_t white[] = {dollc::kEyeWhite};
  c.Fill(Ellipse(x, y, 7.2, 9), white, dollc::kOutline);
  // The iris darkens towards its top, under the lid's shadow.
  Shape iris = Relight(Ellipse(x, y + 1, 5.8, 7.8),
                       [y](double, double, double py) { return (py - (y - 6)) / 14.0; });
  c.Fill(iris, kIrisRamp, -1, true);
  const uint8_t dark[] = {dollc::kLash};
  c.Fill(Ellipse(x, y + 1.5, 2.8, 3.8), dark, -1, true);
  const uint8_t shine[] = {dollc::kShine};
  // The highlights keep the same offsets for both eyes and are not mirrored, so both eyes appear
  // lit from one side.
  c.Fill(Ellipse(x - 2.2, y - 3, 2.1, 2.4), shine, -1, true);
  c.Fill(Ellipse(x + 2.4, y + 4.5, 1.1, 1.1), shine, -1, true);
  const auto lid = Arc(x, y + 1, 8, 10, kPi * 1.12, kPi * 1.88);
  c.Stroke(lid, 1.3, dollc::kLash);
  // The arc runs from left to right, so its first point is the outer corner of the left eye and
  // its last that of the right eye. The flick then goes outwards and up from there.
  const Vec outer = left ? lid.front() : lid.back();
  const Vec flick[] = {outer, {outer.x + (left ? -2.5 : 2.5), outer.y - 1.5}};
  c.Stroke(flick, 0.9, dollc::kLash);
}

void DrawBrow(Canvas& c, double x) {
  c.Stroke(Arc(x, 62, 7, 4, kPi * 1.2, kPi * 1.8, 6), 0.7, dollc::kHair + 1);
}

}  // namespace

void DrawHairBack(Canvas& c) {
  Shape hair;
  const Shape dome = Ellipse(100, 60, 42, 44);
  hair.inside = [dome](double x, double y) {
    if (dome.inside(x, y)) return true;
    // The lower edge swings between y = 154 and 166, and is longest at x = 100.
    const double bottom = 160 + 6 * std::cos((x - 100) / 7.5);  // wavy ends
    return y >= 60 && y <= bottom && std::abs(x - 100) <= kHairHalfWidth(y);
  };
  hair.light = [](double x, double y) {
    // The clamp keeps 1 - u * u from going negative under the square root for points beside the
    // hair. Above y = 60 the width function stays at 42, so the dome is shaded by the same
    // formula.
    const double u = std::clamp((x - 100) / kHairHalfWidth(y), -1.0, 1.0);
    double l = Lambert(u, -0.2, std::sqrt(1 - u * u));
    // In the shadow of the head and neck, darkest at the middle.
    const double shade = std::clamp((y - 84) / 16.0, 0.0, 1.0) *
                         std::clamp((36 - std::abs(x - 100)) / 12.0, 0.0, 1.0);
    // The shade factor rises from 0 at y = 84 to 1 at y = 100, and fades out between 24 and 36
    // units from the centre. At x = 100, y = 92 it is 0.5, so the light is multiplied by 0.725; in
    // full shade, by 0.45.
    l *= 1 - 0.55 * shade;
    return l;
  };
  // Set by hand around what inside accepts, which spans about x 54 to 146 and y 16 to 166.
  // Widening the hair or deepening the waves means enlarging this as well.
  hair.box = {54, 12, 148, 170};
  c.Fill(hair, kHairRamp, dollc::kOutline);
}

void DrawBody(Canvas& c) {
  // Back to front: legs and feet, arms and hands, torso, neck, underwear, head, face.
  for (bool right : {false, true}) {
    c.Fill(LegShape(right), kSkinRamp, dollc::kOutline);
    c.Fill(FootShape(right), kSkinRamp, dollc::kOutline);
  }
  for (bool right : {false, true}) {
    c.Fill(ArmShape(right), kSkinRamp, dollc::kOutline);
    c.Fill(HandShape(right), kSkinRamp, dollc::kOutline);
    const Vec h = right ? Mirror(kHand) : kHand;  // a hint of a thumb
    // The sign flips with the side so that the thumb lies on the edge of the hand nearer the body.
    const Vec thumb[] = {{h.x + (right ? -3.5 : 3.5), h.y - 4}, {h.x + (right ? -3 : 3), h.y + 1}};
    c.Stroke(thumb, 0.6, dollc::kSkin + 2);
  }
  // Painted after the arms, so the torso covers their upper ends at the shoulders. The underwear
  // and dress reuse its width function with small margins: 0.6 for the underwear, 1.6 for the
  // bodice and 2.2 for the sash.
  c.Fill(Symmetric(106, 202, kTorsoHalfWidth), kSkinRamp, dollc::kOutline);
  // The part above y = 100 is dimmed to 60 percent as the chin's shadow. The head, painted later,
  // reaches down to y = 98 and hides the neck's upper end.
  const Shape neck = Relight(Symmetric(88, 118, Smooth({{88, 7}, {108, 7.5}, {118, 10}})),
                             [](double l, double, double y) { return y < 100 ? l * 0.6 : l; });
  c.Fill(neck, kSkinRamp, dollc::kOutline, false, true);
  // Collarbone shadow, then the camisole with its straps and the bloomers.
  const Vec collar[] = {{90, 117}, {95, 119}};
  const Vec collar2[] = {Mirror(collar[0]), Mirror(collar[1])};
  c.Stroke(collar, 0.6, dollc::kSkin + 3);
  c.Stroke(collar2, 0.6, dollc::kSkin + 3);
  const Shape legs = Union({LegShape(false), LegShape(true)});
  // The widened torso stops at y = 203 while the legs go on to the band's end at 212, which leaves
  // two short trouser legs. The camisole goes on afterwards and covers the top of the bloomers
  // down to y = 190.
  const Shape bloomers = Intersect(
      Union({Symmetric(180, 203, [](double y) { return kTorsoHalfWidth(y) + 0.6; }), legs}),
      Band(180, 212));
  c.Fill(bloomers, kUnderRamp, dollc::kOutline);
  Shape camisole = Symmetric(124, 190, [](double y) { return kTorsoHalfWidth(y) + 0.6; });
  camisole =
      Subtract(camisole, Polygon({{70, 120}, {100, 131}, {130, 120}, {130, 110}, {70, 110}}));
  c.Fill(camisole, kUnderRamp, dollc::kOutline);
  for (bool right : {false, true}) {
    const Vec strap[] = {{right ? 112.0 : 88.0, 127}, {right ? 114.0 : 86.0, 111}};
    c.Stroke(strap, 1.1, dollc::kUnder + 1);
  }
  const uint8_t lace[] = {dollc::kUnder + 3};
  for (int i = 0; i < 7; ++i) {
    const double x = 83 + i * 5.7;
    // Places the lace dots along the V of the neckline: y is 127 at the outermost left dot and
    // about 132.5 near the centre, roughly 1.5 below the lowest point of the cut at 131.
    c.Fill(Ellipse(x, 125.5 + 5.5 * (1 - std::abs(x - 100) / 17.0) + 1.5, 1.5, 1.5), lace, -1,
           true);
  }

  c.Fill(Head(), kSkinRamp, dollc::kOutline);
  DrawEye(c, 87, 70, true);
  DrawEye(c, 113, 70, false);
  DrawBrow(c, 87);  // thin and high
  DrawBrow(c, 113);
  const Vec nose[] = {{100.5, 80}, {99.5, 82}};
  c.Stroke(nose, 0.6, dollc::kSkin + 3);
  // The angles lie between 0 and pi, the lower half of the ellipse, so the corners of the mouth
  // turn up.
  c.Stroke(Arc(100, 85, 5, 3, kPi * 0.15, kPi * 0.85, 8), 0.8, dollc::kMouth);
  const uint8_t blush[] = {dollc::kBlush};
  c.Fill(Ellipse(78, 81, 5.5, 2.6), blush, -1, true);
  c.Fill(Ellipse(122, 81, 5.5, 2.6), blush, -1, true);
}

void DrawBangs(Canvas& c) {
  // The fringe: locks whose tips hang to the eyebrows, over a cap that covers the skull.
  Shape fringe;
  const Shape cap = Ellipse(100, 56, 37.5, 37.5);
  fringe.inside = [cap](double x, double y) {
    if (!cap.inside(x, y)) return false;
    // Divides the fringe into locks 11 units wide, with one centred on x = 100. There phase is
    // 0.5, tri is 1 and the lock reaches y = 60; at x = 94.5 and 105.5 tri is 0 and the hair ends
    // at y = 46. The strands drawn below start at these gaps, so their x values depend on the 11.
    const double phase = (x - 100) / 11.0 + 0.5;
    const double tri = 1 - std::abs(2 * (phase - std::floor(phase)) - 1);  // 1 at a lock's tip
    // An exponent below 1 makes the locks fuller than plain triangles: at x = 102.75 tri is 0.5
    // and the edge lies near y = 54 instead of 53.
    return y <= 46 + 14 * std::pow(tri, 0.8);
  };
  fringe.light = [](double x, double y) {
    const double u = (x - 100) / 38, v = (y - 58) / 40;
    // The maximum with zero guards the square root at points outside the ellipsoid used for
    // shading, which is not the same as the cap.
    double l = Lambert(u, v, std::sqrt(std::max(0.0, 1 - u * u - v * v)));
    const double ring = std::abs(std::hypot(u, v * 1.1) - 0.72);  // the shine across the crown
    // Brightens a thin ring in the upper half only, capped at full light. On the centre line the
    // ring's middle falls at about y = 31.8.
    if (ring < 0.06 && v < 0) l = std::min(1.0, l + 0.45);
    return l;
  };
  fringe.box = cap.box;
  c.Fill(fringe, kHairRamp, dollc::kOutline);
  for (double x : {83.5, 94.5, 105.5, 116.5}) {  // strands between the locks
    const Vec strand[] = {{x, 47}, {x + (x - 100) * 0.15, 38}};
    c.Stroke(strand, 0.6, dollc::kHair + 1, true);
  }
  // Side locks frame the face and fall over the shoulders.
  for (bool right : {false, true}) {
    // Each lock is two tapered segments that share a radius of 5.5 at the bend and narrow to 2 at
    // the tip.
    const Vec a = right ? Mirror(Vec{68, 52}) : Vec{68, 52};
    const Vec b = right ? Mirror(Vec{63, 84}) : Vec{63, 84};
    const Vec d = right ? Mirror(Vec{67, 114}) : Vec{67, 114};
    const Shape lock = Union({Capsule(a, b, 6.5, 5.5), Capsule(b, d, 5.5, 2)});
    c.Fill(lock, kHairRamp, dollc::kOutline);
    const Vec strand[] = {{a.x + (right ? -1 : 1), a.y + 6},
                          {b.x + (right ? -1.5 : 1.5), b.y},
                          {d.x + (right ? -0.5 : 0.5), d.y - 8}};
    c.Stroke(strand, 0.5, dollc::kHair + 2, true);
  }
}

// Works as a patch over DrawBody's open left eye, so it depends on the eye's position (87, 70) and
// has to be large enough for the lid and the lash flick. It takes no outline, and it repeats the
// brow and blush with the same values as DrawBody because it overlaps them.
void DrawWink(Canvas& c) {
  // Skin over the left eye, lit as the head is lit so that it does not show its edge.
  c.Fill(Intersect(Head(), Ellipse(87, 70, 12, 11.2)), kSkinRamp);
  DrawBrow(c, 87);  // the patch covers part of it
  // The upper half of an ellipse, so the closed eye curves upwards, with its top at y = 70.
  c.Stroke(Arc(87, 75, 7, 5, kPi * 1.1, kPi * 1.9, 10), 1.2, dollc::kLash);
  const uint8_t blush[] = {dollc::kBlush};
  c.Fill(Ellipse(78, 81, 5.5, 2.6), blush, -1, true);
}

void DrawDress(Canvas& c) {
  const auto bodice = [](double y) { return kTorsoHalfWidth(y) + 1.6; };
  const auto flare = Smooth({{168, 21}, {185, 27}, {258, 50}});
  Shape skirt;
  skirt.inside = [flare](double x, double y) {
    const double hem = 256 + 3 * std::sin((x - 100) / 5.0);
    return y >= 168 && y <= hem && std::abs(x - 100) <= flare(y);
  };
  skirt.light = [flare](double x, double y) {
    // Measuring x as a share of the local half-width makes the folds fan out with the skirt: a
    // fold at u = 0.5 is 25 units from the centre at the hem but about 10 at the waist.
    const double u = std::clamp((x - 100) / flare(y), -1.0, 1.0);
    const double fold = 0.8 + 0.2 * std::sin(u * kPi * 3.5 + 0.6);  // soft folds
    return Lambert(u, 0.1, std::sqrt(1 - u * u)) * fold;
  };
  skirt.box = {45, 166, 155, 262};
  c.Fill(skirt, kDressRamp, dollc::kOutline);
  Shape top = Symmetric(121, 180, bodice);
  top = Subtract(top, Polygon({{68, 118}, {90, 123}, {100, 129}, {110, 123}, {132, 118}}));
  c.Fill(top, kDressRamp, dollc::kOutline);
  for (bool right : {false, true}) {
    const Vec strap[] = {{right ? 111.0 : 89.0, 126}, {right ? 113.5 : 86.5, 110}};
    c.Fill(Capsule(strap[0], strap[1], 2.4, 2.2), kDressRamp, dollc::kOutline);
  }
  // Polka dots, a sash at the waist and a white hem.
  const uint8_t dot[] = {dollc::kDressDot};
  for (int row = 0; row < 13; ++row) {
    for (int col = -6; col <= 6; ++col) {
      // Odd rows shift by 5, half a column, for a staggered pattern. Rows fall at y = 132, 142 and
      // so on, and the test below drops only the row at 172, where the sash goes.
      const double x = 100 + col * 10 + (row % 2) * 5, y = 132 + row * 10;
      if (y > 166 && y < 180) continue;
      c.Fill(Ellipse(x, y, 1.8, 1.8), dot, -1, true);
    }
  }
  // Three equal entries keep the sash one flat colour whatever the light.
  const uint8_t sash[] = {dollc::kDressDot, dollc::kDressDot, dollc::kDressDot};
  c.Fill(Intersect(Symmetric(166, 178, [](double y) { return kTorsoHalfWidth(y) + 2.2; }),
                   Band(168, 177)),
         sash, dollc::kOutline);
  c.Fill(Ellipse(100, 172, 4, 4.5), kDressRamp, dollc::kOutline);
  Shape hem = skirt;
  // Reuses the skirt's light and box and replaces only the test. The sine is the one in the
  // skirt's own hem, 9 units higher, so the white strip keeps its height along the wave; both
  // formulas must change together.
  hem.inside = [skirt](double x, double y) {
    return skirt.inside(x, y) && y >= 247 + 3 * std::sin((x - 100) / 5.0);
  };
  const uint8_t white[] = {dollc::kDressDot};
  c.Fill(hem, white, -1, true);
  c.Stroke(Arc(100, 196, 44, 51, kPi * 0.26, kPi * 0.74, 24), 0.5, dollc::kDress + 1, true);
}

void DrawRug(Canvas& c) {
  // The centre of the rug's own canvas, (162, 20); the doll's centre line does not apply here.
  const double cx = kRugWidth / 2.0, cy = kRugHeight / 2.0;
  Shape rug = Relight(Ellipse(cx, cy, cx - 2, cy - 2), [](double l, double, double) {
    return 0.35 + 0.5 * l;  // a rug is nearly flat
  });
  c.Fill(rug, kRugRamp, dollc::kOutline);
  c.Stroke(Arc(cx, cy, cx - 12, cy - 6, 0, 2 * kPi, 72), 0.9, dollc::kRugPattern, true);
  c.Stroke(Arc(cx, cy, cx - 40, cy - 11, 0, 2 * kPi, 72), 0.6, dollc::kRug + 3, true);
  const uint8_t pattern[] = {dollc::kRugPattern};
  for (int i = 0; i < 24; ++i) {
    const double a = 2 * kPi * i / 24;
    // The 24 marks sit at steps of 15 degrees on an ellipse with radii 136 and 11.5, between the
    // two stroked rings at 150 by 14 and 122 by 9.
    c.Fill(Ellipse(cx + (cx - 26) * std::cos(a), cy + (cy - 8.5) * std::sin(a), 2.2, 1.4), pattern,
           -1, true);
  }
}

void DrawShirt(Canvas& c) {
  for (bool right : {false, true}) {  // puffed sleeves with white cuffs
    const double x = right ? Mirror(72.5) : 72.5;
    // Sleeves are painted before the shirt's body, which then covers their inner sides. The cuff
    // is cut from the same ellipse, so it follows the sleeve's lower edge.
    const Shape sleeve = Ellipse(x, 127, 13.5, 12);
    c.Fill(sleeve, kShirtRamp, clothc::kOutline);
    const uint8_t white[] = {clothc::kGrey, clothc::kWhite};
    c.Fill(Intersect(sleeve, Band(134.5, 140)), white, clothc::kOutline, true);
  }
  const auto half = Smooth({{108, 15}, {113, 27}, {122, 30}, {140, 25.5}, {162, 22}, {184, 29}});
  Shape body = Symmetric(108, 184, half);
  // Cuts the neck opening, which reaches down to y = 117.5. The collar is painted later over its
  // lower edge.
  body = Subtract(body, Ellipse(100, 107, 9.5, 10.5));
  c.Fill(body, kShirtRamp, clothc::kOutline);
  const Vec placket[] = {{100, 124}, {100, 183}};
  c.Stroke(placket, 0.5, clothc::kShirt, true);
  const uint8_t white[] = {clothc::kWhite};
  for (double y : {134.0, 149.0, 164.0})
    c.Fill(Ellipse(102.5, y, 1.8, 1.8), white, clothc::kOutline, true);
  // A round collar with a bow.
  const uint8_t collarRamp[] = {clothc::kGrey, clothc::kWhite, clothc::kWhite};
  for (bool right : {false, true}) {
    const double x = right ? 108.5 : 91.5;
    // The halves reach x = 101.5 and 98.5, so they overlap slightly in the middle. The band trims
    // their tops at y = 110.5; its 200 lies far below them and cuts nothing.
    c.Fill(Intersect(Ellipse(x, 115, 10, 6.5), Band(110.5, 200)), collarRamp, clothc::kOutline);
  }
  for (bool right : {false, true}) {
    const double s = right ? 1 : -1;
    // Loops and tails spread from the centre and widen outwards. The knot is painted after both
    // sides so that it hides where they meet.
    c.Fill(Capsule({100, 121}, {100 + s * 6.5, 118.5}, 1.2, 3.2), kRibbonRamp, clothc::kOutline);
    c.Fill(Capsule({100, 122}, {100 + s * 3.5, 129}, 1, 1.4), kRibbonRamp, clothc::kOutline);
  }
  c.Fill(Ellipse(100, 121, 2.2, 2.2), kRibbonRamp, clothc::kOutline);
}

void DrawSkirt(Canvas& c) {
  const auto half = Smooth({{160, 21}, {172, 24}, {241, 41}});
  Shape skirt;
  skirt.inside = [half](double x, double y) {
    const double u = (x - 100) / half(y);
    // The hem moves between y = 237.5 and 242.5. Because the wave depends on u, the pleats spread
    // with the skirt; the light below uses the same frequency, which keeps shading and hem in
    // step. The half-width is at least 21, so the division is always defined.
    const double hem = 240 + 2.5 * std::cos(u * kPi * 4.5);  // pleats make the hem zigzag
    return y >= 160 && y <= hem && std::abs(u) <= 1;
  };
  skirt.light = [half](double x, double y) {
    const double u = std::clamp((x - 100) / half(y), -1.0, 1.0);
    const double pleat = 0.72 + 0.28 * std::sin(u * kPi * 4.5);
    return Lambert(u, 0.05, std::sqrt(1 - u * u)) * pleat + 0.1;
  };
  skirt.box = {55, 158, 145, 246};
  c.Fill(skirt, kSkirtRamp, clothc::kOutline);
  const uint8_t band[] = {clothc::kSkirt, clothc::kSkirt + 1};
  c.Fill(Intersect(skirt, Band(160, 169)), band, clothc::kOutline);
  Shape stripe = skirt;
  stripe.inside = [skirt, half](double x, double y) {
    // Repeats the hem formula of the skirt so that the stripe runs parallel to it: at x = 100 the
    // hem is 242.5 and the stripe covers 234.5 to 237. Change both formulas together.
    const double hem = 240 + 2.5 * std::cos((x - 100) / half(y) * kPi * 4.5);
    return skirt.inside(x, y) && y >= hem - 8 && y <= hem - 5.5;
  };
  const uint8_t white[] = {clothc::kWhite};
  c.Fill(stripe, white, -1, true);
}

void DrawSocks(Canvas& c) {
  for (bool right : {false, true}) {
    // Cut from the very shapes the body is drawn with, so the sock matches the leg and foot. The
    // band starts 5 above the knee joint, and its lower limit of 400 is below the canvas.
    const Shape sock = Intersect(Union({LegShape(right), FootShape(right)}), Band(257, 400));
    c.Fill(sock, kSockRamp, clothc::kOutline);
    const double x = right ? Mirror(kLeg.joint.x) : kLeg.joint.x;
    for (int i = -2; i <= 2; ++i) {  // a frilled top
      // Five bumps 4.2 apart with radius 2.6 overlap into one frill, which covers the cut edge at
      // y = 257.
      c.Fill(Ellipse(x + i * 4.2, 258, 2.6, 2.6), kSockRamp, clothc::kOutline);
    }
  }
}

void DrawShoes(Canvas& c) {
  for (bool right : {false, true}) {
    const Vec f = right ? Mirror(kFoot) : kFoot;
    // The ellipse is 1.5 wider than the foot on each side, so no skin shows around the shoe. The
    // band removes everything above y = 319, leaving a gap below the strap at 316.
    const Shape shoe = Intersect(
        Union({Ellipse(f.x, f.y + 1, 9.5, 6.5), Capsule({f.x, f.y - 9}, {f.x, f.y - 2}, 6.2, 7.5)}),
        Band(f.y - 5, 400));
    c.Fill(shoe, kShoeRamp, clothc::kOutline);
    const Vec strap[] = {{f.x - 6.5, f.y - 8}, {f.x + 6.5, f.y - 8}};
    const Vec strapIn[] = {{f.x - 6.5, f.y - 8}, {f.x + 6.5, f.y - 8}};
    // The wide dark stroke has to come first: the narrower one on the same path then leaves a dark
    // edge on both sides.
    c.Stroke(strap, 1.8, clothc::kOutline);
    c.Stroke(strapIn, 0.8, clothc::kShoe);
    const uint8_t white[] = {clothc::kWhite};
    // The sign puts the button on the inner side of each foot, towards the other shoe.
    c.Fill(Ellipse(f.x + (right ? -4.5 : 4.5), f.y - 8, 1.5, 1.5), white);
    const Vec shine[] = {{f.x - 5, f.y - 1}, {f.x - 2, f.y - 3}};
    c.Stroke(shine, 0.6, clothc::kGrey, true);
  }
}

void DrawHat(Canvas& c) {
  // Worn tipped back, so that the fringe shows under the brim.
  const Shape brim = Ellipse(100, 37, 60, 13);
  c.Fill(brim, kHatRamp, clothc::kOutline);
  c.Stroke(Arc(100, 37.5, 47, 9.5, 0, 2 * kPi, 60), 0.5, clothc::kHat, true);
  c.Stroke(Arc(100, 38, 54, 11.5, kPi * 0.1, kPi * 0.9, 40), 0.5, clothc::kHat + 1, true);
  // Cutting the crown at y = 38, just below the brim's middle, lets it hide the far side of the
  // brim while the near side stays visible. The ribbon below is cut from the same ellipse, so its
  // ends meet the crown's edge.
  const Shape crown = Intersect(Ellipse(100, 36, 31, 24), Band(0, 38));
  c.Fill(crown, kHatRamp, clothc::kOutline);
  c.Fill(Intersect(Ellipse(100, 36, 31, 24), Band(28, 38)), kRibbonRamp, clothc::kOutline);
}

void DrawFlower(Canvas& c) {
  const double cx = 124, cy = 32;
  const uint8_t petals[] = {clothc::kGrey, clothc::kWhite, clothc::kWhite};
  for (int i = 0; i < 5; ++i) {
    // Steps of 72 degrees, with the first petal straight up because y grows downwards. The centre
    // is painted last, over the petals' inner ends.
    const double a = 2 * kPi * i / 5 - kPi / 2;
    c.Fill(Ellipse(cx + 4.2 * std::cos(a), cy + 4.2 * std::sin(a), 3.4, 3.4), petals,
           clothc::kOutline);
  }
  const uint8_t heart[] = {clothc::kHat + 1, clothc::kHat + 2};
  c.Fill(Ellipse(cx, cy, 2.4, 2.4), heart, clothc::kOutline);
}

void DrawRibbon(Canvas& c) {
  // The tails go on first, then the loops, then the knot that covers all four starting points. The
  // ends of the tails and loops are fixed coordinates, so moving the knot alone would stretch
  // them.
  const Vec knot{128, 28};
  c.Fill(Capsule({knot.x - 1, knot.y + 1}, {121, 42}, 2.2, 3.2), kRibbonRamp, clothc::kOutline);
  c.Fill(Capsule({knot.x + 1, knot.y + 1}, {136, 41}, 2.2, 3.2), kRibbonRamp, clothc::kOutline);
  c.Fill(Capsule(knot, {116, 22}, 3, 7.5), kRibbonRamp, clothc::kOutline);
  c.Fill(Capsule(knot, {140, 22}, 3, 7.5), kRibbonRamp, clothc::kOutline);
  c.Fill(Ellipse(knot.x, knot.y, 3.8, 4.3), kRibbonRamp, clothc::kOutline);
}

void DrawBag(Canvas& c) {
  // Hangs from the hand at x = 53 and takes its positions from kHand, so it follows if the hand is
  // moved. The strap's top is at h.y - 3, within the hand.
  const Vec h = kHand;
  const auto strap = Arc(h.x, h.y + 14, 11, 17, kPi * 1.05, kPi * 1.95, 16);
  c.Stroke(strap, 1.6, clothc::kOutline);
  c.Stroke(strap, 0.7, clothc::kRibbonDark);
  const Shape body = Polygon(
      {{h.x - 14, h.y + 12}, {h.x + 14, h.y + 12}, {h.x + 16, h.y + 36}, {h.x - 16, h.y + 36}});
  // The square bottom is cut off at h.y + 31 and replaced by a capsule of radius 5, which rounds
  // the corners and ends at the same h.y + 36. Its ends reach 16 to either side, the width of the
  // polygon's base.
  const Shape rounded = Union({Intersect(body, Band(0, h.y + 31)),
                               Capsule({h.x - 11, h.y + 31}, {h.x + 11, h.y + 31}, 5, 5)});
  c.Fill(Relight(rounded, [](double l, double, double) { return l; }), kRibbonRamp,
         clothc::kOutline);
  const uint8_t flap[] = {clothc::kRibbonDark, clothc::kRibbonDark, clothc::kRibbonLight};
  c.Fill(Polygon({{h.x - 14, h.y + 12},
                  {h.x + 14, h.y + 12},
                  {h.x + 14.6, h.y + 19},
                  {h.x, h.y + 24},
                  {h.x - 14.6, h.y + 19}}),
         flap, clothc::kOutline, true);
  const uint8_t clasp[] = {clothc::kHat + 2};
  // Sits just above the flap's point at h.y + 24, and is painted last so that it overlaps both
  // flap and bag.
  c.Fill(Ellipse(h.x, h.y + 23, 2.3, 2.3), clasp, clothc::kOutline);
}

}  // namespace demo
