// The keys and the mouse of level 4 on tables of scripts run in the viewer: keys held down in the
// stand-in keyboard raise keypress and keyrelease as they go down and come up, letkey and
// letkeymap read the keys held when they run, and the pointer moved in the stand-in bus mouse
// raises mousein and mouseout as it enters and leaves a target's cels; below level 4 the words are
// unknown.
#include <functional>

#include "fkiss/fkiss_fixture.h"
#include "tick/timer_hook.h"

namespace {

using namespace fkiss_fixture;

// Two objects on a 448 x 320 playfield, which the layout puts at (96, 80) on 640 x 480:
//   #0 L.CEL 20 x 20 and R.CEL 20 x 20 at offset 60, at (100, 100): on screen x 196-215 and
//      256-275, y 180-199, with a gap between them that the object's bounding box would cover;
//   #1 B.CEL 20 x 20 at (300, 200), shown in set view 0 only: on screen x 396-415, y 280-299.
kw::KissSet InputSet(const std::vector<std::string>& lines) {
  kw::KissSet set;
  set.cnfName = "IN.CNF";
  set.cnf.Playfield(448, 320).Palette("P.KCF");
  set.AddPalette("P.KCF", kw::Palette::Make(24, 16, 1, [](int, int c) {
    return kw::Rgb{static_cast<uint8_t>(c * 16), 0, static_cast<uint8_t>(255 - c * 16)};
  }));
  set.cnf.Cel({.object = 0, .file = "L.CEL"});
  set.cnf.Cel({.object = 0, .file = "R.CEL"});
  set.cnf.Cel({.object = 1, .file = "B.CEL", .setMask = kw::SetMask({0})});
  set.AddCel("L.CEL", kw::Cel::Filled(4, 20, 20, 1));
  kw::Cel right = kw::Cel::Filled(4, 20, 20, 2);
  right.xOffset = 60;
  set.AddCel("R.CEL", right);
  set.AddCel("B.CEL", kw::Cel::Filled(4, 20, 20, 3));
  const std::vector<kw::Position> positions = {{100, 100}, {300, 200}};
  for (int v = 0; v < 2; ++v) set.cnf.Set(0, positions);
  set.cnf.Fkiss("EventHandler");
  for (const std::string& line : lines) set.cnf.Fkiss(line);
  return set;
}

// Screen points: on L, in the gap, on R, on B.
constexpr int kLeftX = 205, kGapX = 235, kRightX = 265, kPairY = 190;
constexpr int kBlockX = 405, kBlockY = 290;

// PC-98 key codes.
constexpr uint8_t kA = 0x1D, kUp = 0x3A, kDown = 0x3D, kLeft = 0x3B, kRight = 0x3C, kSpace = 0x34;
constexpr uint8_t kTop1 = 0x01, kTop5 = 0x05, kPad5 = 0x47;

// One input step, 60 ms after the one before it: keys held down (one, or two at once) or let go in
// the keyboard, the pointer moved to a screen point, or a character typed.
struct Act {
  enum Kind { kDown, kUpKey, kPoint, kType } kind;
  int a = 0, b = -1;
};
Act Down(uint8_t key) { return {Act::kDown, key}; }
Act DownTogether(uint8_t key, uint8_t other) { return {Act::kDown, key, other}; }
Act Up(uint8_t key) { return {Act::kUpKey, key}; }
Act Point(int x, int y) { return {Act::kPoint, x, y}; }
Act Type(char c) { return {Act::kType, c}; }

struct InputCase {
  const char* what;
  const char* level;
  std::vector<std::string> lines;
  std::vector<Act> input;
  std::string out;  // what the handlers write while the viewer runs
};

void PrintTo(const InputCase& c, std::ostream* os) { *os << c.what; }

class InputEvents : public FkissTest, public ::testing::WithParamInterface<InputCase> {
 protected:
  void Play(const std::vector<Act>& input) {
    int x = kPointerX, y = kPointerY;
    for (const Act& act : input) {
      switch (act.kind) {
        case Act::kDown:
        case Act::kUpKey: {
          const bool down = act.kind == Act::kDown;
          script.After(60, [act, down] {
            TheMachine().keyboard.SetKeyHeld(static_cast<uint8_t>(act.a), down);
            if (act.b >= 0) TheMachine().keyboard.SetKeyHeld(static_cast<uint8_t>(act.b), down);
          });
          break;
        }
        case Act::kPoint:
          script.Move(60, act.a - x, act.b - y);
          x = act.a;
          y = act.b;
          break;
        case Act::kType: script.Key(60, static_cast<uint8_t>(act.a)); break;
      }
    }
    script.Key(100, kKeyEsc).Play();
  }
};

TEST_P(InputEvents, RaiseTheHandlersAsTheKeysAndThePointerGo) {
  const InputCase& c = GetParam();
  TimerHookRemove();
  ASSERT_NO_FATAL_FAILURE(Start(InputSet(c.lines), kMode640x480, kViewerFlagsAtStart, AtLevel(c.level)));
  Play(c.input);
  const size_t before = Out().size();
  ASSERT_NO_THROW(RunViewer());
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(Out().substr(before), c.out);
}

const std::vector<std::string> kHover = {"mousein(#0) debug(\"in\")", "mouseout(#0) debug(\"out\")"};

INSTANTIATE_TEST_SUITE_P(
    Scripts, InputEvents,
    ::testing::Values(
        InputCase{"a key going down and coming up; held long, it is pressed once", "4",
                  {"keypress(\"A\") debug(\"A down\")", "keyrelease(\"a\") debug(\"A up\")"},
                  {Down(kA), Type('x'), Type('y'), Type('z'), Up(kA)}, "A down\nA up\n"},
        InputCase{"the words name the cursor keys and space, in any case", "4",
                  {"keypress(\"up\") debug(\"up\") keypress(\"DOWN\") debug(\"down\")",
                   "keypress(\"Left\") debug(\"left\") keypress(\"right\") debug(\"right\")",
                   "keypress(\"space\") debug(\"space\")"},
                  {Down(kUp), Up(kUp), Down(kLeft), Up(kLeft), Down(kRight), Up(kRight), Down(kDown), Up(kDown),
                   Down(kSpace), Up(kSpace)},
                  "up\nleft\nright\ndown\nspace\n"},
        InputCase{"a digit goes down on the top row or on the keypad", "4", {"keypress(\"5\") debug(\"5\")"},
                  {Down(kTop5), Up(kTop5), Down(kPad5), Up(kPad5)}, "5\n5\n"},
        InputCase{"a key without a handler raises nothing", "4", {"keypress(\"B\") debug(\"B\")"},
                  {Down(kA), Up(kA)}, ""},
        InputCase{"keys down at one look run in the order of the key names", "4",
                  {"keypress(\"A\") debug(\"A\") keypress(\"up\") debug(\"up\")"},
                  {DownTogether(kA, kUp), Up(kA), Up(kUp)}, "up\nA\n"},
        InputCase{"a digit keeps switching the set view, and its handler runs first", "4",
                  {"keypress(\"1\") debug(\"one\")", "set(1) debug(\"set 1\")"},
                  {Down(kTop1), Type('1'), Up(kTop1)}, "one\nset 1\n"},
        InputCase{"letkey and letkeymap read the keys held when they run", "4",
                  {"begin() timer(1,200)",
                   "alarm(1) letkey(K,\"upA5\") letkeymap(M,\"up-A 5\") ifequal(K,2) debug(\"K 2\") endif()",
                   "ifequal(M,6) debug(\"M 6\") endif()"},
                  {Down(kA), Down(kPad5), Type('x')}, "K 2\nM 6\n"},
        InputCase{"letkey is 0 when no listed key is held; an empty list is read as one", "4",
                  {"begin() timer(1,100)", "alarm(1) letkey(K,\"AB\") letkeymap(M,\"up\") let(Z,K) add(Z,Z,M)",
                   "ifequal(Z,0) debug(\"none\") endif() letkey(E,\"\") debug(\"after\")"},
                  {Down(kDown), Down(kA)}, "none\nafter\n"},
        InputCase{"the 32nd key of letkeymap is the sign bit", "4",
                  {"begin() timer(1,100)", "alarm(1) letkeymap(M,\"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345\")",
                   "iflessthan(M,0) debug(\"negative\") endif()"},
                  {Down(kTop5)}, "negative\n"},
        InputCase{"mousein and mouseout cel by cel: the gap between an object's cels is out", "4", kHover,
                  {Point(kLeftX, kPairY), Point(kGapX, kPairY), Point(kRightX, kPairY), Point(kPointerX, kPointerY)},
                  "in\nout\nin\nout\n"},
        InputCase{"moving inside a cel raises nothing more", "4", kHover,
                  {Point(kLeftX, kPairY), Point(kLeftX + 5, kPairY + 5), Point(kLeftX - 5, kPairY), Point(kGapX, kPairY)},
                  "in\nout\n"},
        InputCase{"a cel as the target", "4", {"mousein(\"R.CEL\") debug(\"R in\")"},
                  {Point(kLeftX, kPairY), Point(kRightX, kPairY)}, "R in\n"},
        InputCase{"a cel hidden in the set view takes no part until it shows under the pointer", "4",
                  {"mousein(#1) debug(\"in\")", "set(0) debug(\"set 0\")"},
                  {Type('1'), Point(kBlockX, kBlockY), Type('0')}, "set 0\nset 0\nin\n"},
        InputCase{"at level 3 the words are unknown: their actions join the handler before", "3",
                  {"begin() debug(\"b\")", "keypress(\"A\") debug(\"k\")", "mousein(#0) debug(\"m\")"},
                  {Down(kA), Up(kA), Down(kA), Up(kA), Point(kLeftX, kPairY)}, "b\nk\nm\n"},
        InputCase{"at level 4 the same script", "4",
                  {"begin() debug(\"b\")", "keypress(\"A\") debug(\"k\")", "mousein(#0) debug(\"m\")"},
                  {Down(kA), Up(kA), Down(kA), Up(kA), Point(kLeftX, kPairY)}, "b\nk\nk\nm\n"},
        InputCase{"an unknown key's handler never runs and joins no other", "4",
                  {"begin() debug(\"b\")", "keypress(\"F1\") debug(\"f1\")", "keypress(\"A\") debug(\"A\")"},
                  {Down(kA), Up(kA)}, "b\nA\n"}));

// The script's problems are told while it is read: a key no script may name, a key list longer than
// letkeymap's bits (its first 32 keys are kept), a target that names nothing.
TEST_F(FkissTest, UnknownKeysAndTargetsAreReportedWhileTheScriptIsRead) {
  ASSERT_NO_FATAL_FAILURE(Load({"begin() letkeymap(M,\"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456\")", "keypress(\"F1\") nop()",
                                "keyrelease(\"\") nop()", "mousein(#9) nop()", "mouseout(\"NONE.CEL\") nop()"},
                               kViewerFlagsAtStart, AtLevel("4")));
  EXPECT_NE(Out().find("\aToo many keys (max=32)\n\aUnknown key \"F1\"\n\aUnknown key \"\"\n\aUnknown Object #9\n"
                       "\aUnknown Cel \"NONE.CEL\"\n"),
            std::string::npos)
      << Out();
}

}  // namespace
