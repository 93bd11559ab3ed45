// Fixtures for the FKiSS tests: small sets of plain blocks with a script, loaded as start-up loads
// them (ViewerTest), the events raised with the machine time they were raised at, a reading of the
// compiled handlers, and whole headless runs of the program.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "popup/command_consent.h"
#include "fkiss/fkiss.h"
#include "fkiss/fkiss_tables.h"
#include "fkiss/fkiss_variables.h"
#include "host/headless/headless_link.h"
#include "host/run/program_runner.h"
#include "render/compositor.h"
#include "viewer/viewer_fixture.h"
#include "menubar/menu_bar.h"
#include "viewer/viewer_loop.h"
#include "tick/timer_hook.h"

namespace fkiss_fixture {

// Objects #0 to #3 on a 448 x 320 playfield, each cel a filled 4-bit block of its own colour:
//   cel 1  B0.CEL  object #0  20 x 20 at (10, 10)   colour 1
//   cel 2  B1.CEL  object #1  20 x 20 at (60, 10)   colour 2   (shown in set views 0 and 1)
//   cel 3  B2.CEL  object #1  10 x 10 at offset 0   colour 3   (set views 0 and 2)
//   cel 4  B3.CEL  object #2  30 x 30 at (200, 100) colour 4
//   cel 5  B1.CEL  object #3  20 x 20 at (300, 200) colour 2   (the same file as cel 2)
// The script's lines follow ";@EventHandler", each with ";@" put before it but for those that
// begin with ";" (";HINT" lines), which are written as they are.
inline kw::KissSet ScriptSet(const std::vector<std::string>& lines, int setViews = 3) {
  kw::KissSet set;
  set.cnfName = "FK.CNF";
  set.cnf.Playfield(448, 320).Palette("P.KCF");
  set.AddPalette("P.KCF", kw::Palette::Make(24, 16, 10, [](int g, int c) {
    return kw::Rgb{static_cast<uint8_t>(c * 16), static_cast<uint8_t>(g * 20), static_cast<uint8_t>(255 - c * 16)};
  }));
  set.cnf.Cel({.object = 0, .file = "B0.CEL"});
  set.cnf.Cel({.object = 1, .file = "B1.CEL", .setMask = kw::SetMask({0, 1})});
  set.cnf.Cel({.object = 1, .file = "B2.CEL", .setMask = kw::SetMask({0, 2})});
  set.cnf.Cel({.object = 2, .file = "B3.CEL"});
  set.cnf.Cel({.object = 3, .file = "B1.CEL"});
  set.AddCel("B0.CEL", kw::Cel::Filled(4, 20, 20, 1));
  set.AddCel("B1.CEL", kw::Cel::Filled(4, 20, 20, 2));
  set.AddCel("B2.CEL", kw::Cel::Filled(4, 10, 10, 3));
  set.AddCel("B3.CEL", kw::Cel::Filled(4, 30, 30, 4));
  const std::vector<kw::Position> positions = {{10, 10}, {60, 10}, {200, 100}, {300, 200}};
  for (int v = 0; v < setViews; ++v) set.cnf.Set(v < 2 ? v : 0, positions);
  set.cnf.Fkiss("EventHandler");
  for (const std::string& line : lines) line.starts_with(";") ? set.cnf.Line(line) : set.cnf.Fkiss(line);
  return set;
}

// The handler at a MacroSpace offset, one record a line: "MAP 2 3", "TIMER 3 500", "DEBUG hello",
// "IFMAPPED 2,3 5 100" (the cels of a list between commas).
inline std::string HandlerAt(uint32_t at) {
  static const char* const kNames[] = {"NOP", "DEBUG", "TIMER", "RANDOMTIMER", "SHELL", "SOUND", "MAP",
                                       "UNMAP", "ALTMAP", "MOVE", "CHANGESET", "CHANGECOL", "", "MOVEBYX",
                                       "MOVEBYY", "MUSIC", "NOTIFY", "SETFIX", "IFFIXED", "IFNOTFIXED",
                                       "IFMAPPED", "IFNOTMAPPED", "IFMOVED", "IFNOTMOVED"};
  std::ostringstream out;
  auto u16 = [&](uint32_t p) { return MacroSpace[p] | MacroSpace[p + 1] << 8; };
  auto s16 = [&](uint32_t p) { return static_cast<int16_t>(u16(p)); };
  // An alarm number: one byte at level 1, 16 bits above it.
  const uint32_t w = AlarmOperandSize();
  auto alarm = [&](uint32_t p) { return int{AlarmAt(MacroSpace + p)}; };
  while (MacroSpace[at] != kOpEndOfHandler) {
    const uint8_t op = MacroSpace[at];
    if (op < kOpNop || op > kOpIfNotMoved) return out.str() + "bad opcode " + std::to_string(op);
    out << kNames[op - kOpNop];
    switch (op) {
      case kOpMoveByX:
      case kOpMoveByY: out << " " << u16(at + 1) << " " << u16(at + 3) << " " << s16(at + 5); at += 7; break;
      case kOpMusic:
      case kOpNotify: {
        const std::string text(reinterpret_cast<const char*>(MacroSpace + at + 1));
        out << " " << text;
        at += 2 + static_cast<uint32_t>(text.size());
        break;
      }
      case kOpSetFix: out << " " << u16(at + 1) << " " << s16(at + 3); at += 5; break;
      case kOpIfFixed:
      case kOpIfNotFixed:
      case kOpIfMoved:
      case kOpIfNotMoved:
        out << " " << u16(at + 1) << " " << alarm(at + 3) << " " << s16(at + 3 + w);
        at += 5 + w;
        break;
      case kOpIfMapped:
      case kOpIfNotMapped: {
        const int count = MacroSpace[at + 1];
        for (int i = 0; i < count; ++i) out << (i ? "," : " ") << u16(at + 2 + 2 * i);
        at += 2 + 2 * count;
        out << " " << alarm(at) << " " << s16(at + w);
        at += 2 + w;
        break;
      }
      case kOpNop: at += 1; break;
      case kOpDebug:
      case kOpShell:
      case kOpSound: {
        const std::string text(reinterpret_cast<const char*>(MacroSpace + at + 1));
        out << " " << text;
        at += 2 + static_cast<uint32_t>(text.size());
        break;
      }
      case kOpTimer: out << " " << alarm(at + 1) << " " << s16(at + 1 + w); at += 3 + w; break;
      case kOpRandomTimer:
        out << " " << alarm(at + 1) << " " << s16(at + 1 + w) << " " << s16(at + 3 + w);
        at += 5 + w;
        break;
      case kOpMap:
      case kOpAltMap: out << " " << u16(at + 1) << " " << u16(at + 3); at += 5; break;
      case kOpUnmap: out << " " << u16(at + 1); at += 3; break;
      case kOpMove: out << " " << u16(at + 1) << " " << s16(at + 3) << " " << s16(at + 5); at += 7; break;
      default: out << " " << int{MacroSpace[at + 1]}; at += 2; break;
    }
    out << "\n";
  }
  return out.str();
}

// The handler at a slot of EventTable.
inline std::string Handler(uint32_t slot) { return HandlerAt(EventTable[slot]); }

// Events as raised, with the machine time.
struct Timed {
  uint16_t event, argument;
  uint64_t micros;
};
inline std::vector<Timed> timedEvents;
inline void RecordTimedEvents() {
  timedEvents.clear();
  FkissRaiseObserver = [](uint16_t e, uint16_t a) { timedEvents.push_back({e, a, TheMachine().clock.NowMicros()}); };
}
inline std::vector<uint64_t> TimesOf(uint16_t event, uint16_t argument) {
  std::vector<uint64_t> times;
  for (const Timed& t : timedEvents)
    if (t.event == event && t.argument == argument) times.push_back(t.micros);
  return times;
}

// A ComposeRect call as it was asked for: x, y, width, height.
struct ComposeCall {
  int x, y, w, h;
  bool operator==(const ComposeCall&) const = default;
};
inline void PrintTo(const ComposeCall& c, std::ostream* os) {
  *os << "(" << c.x << ", " << c.y << ", " << c.w << " x " << c.h << ")";
}
inline std::vector<ComposeCall> composeCalls;
// From now on every ComposeRect call is appended to composeCalls.
inline void RecordComposeCalls() {
  composeCalls.clear();
  ComposeRectObserver = [](int16_t x, int16_t y, int16_t w, int16_t h) { composeCalls.push_back({x, y, w, h}); };
}

// A machine whose DOS environment asks for the FKiSS level given ("1", "2", "2.1", "3", "4");
// without one, the engine runs at its default.
inline Profile AtLevel(const char* level) {
  Profile profile;
  if (level) profile.autoexecSet.emplace_back("FKISSLEVEL", level);
  return profile;
}

class FkissTest : public ViewerTest {
 protected:
  void SetUp() override {
    ForgetCommandConsent();
    FkissRaiseObserver = nullptr;
    ComposeRectObserver = nullptr;
  }
  // Loads the set as start-up does, up to the viewer, with the FKiSS messages left in the console.
  void Load(const std::vector<std::string>& lines, uint16_t flags = kViewerFlagsAtStart, const Profile& profile = {}) {
    // A viewer run of an earlier load in this test returned without the program's exit, which
    // gives the timer hook back: its machine gets it back here, before a fresh one replaces it.
    TimerHookRemove();
    ASSERT_NO_FATAL_FAILURE(Start(ScriptSet(lines), kMode640x480, flags, profile));
  }
  static std::string Out() { return TheMachine().console.Output(1); }
  static std::string Err() { return TheMachine().console.Output(2); }
  // The colour index display memory holds at screen point (x, y); the display start is 0.
  static uint8_t Pixel(int x, int y) {
    return TheMachine().board->Chip().Vram().Read(static_cast<uint32_t>(y) * 640 + static_cast<uint32_t>(x));
  }
  // The slot of a per-cel event on cel c.
  static uint32_t CelSlot(uint16_t event, uint16_t cel) { return CelEventSlot(event, cel); }
};

std::vector<ScriptStep> inline Steps(const std::string& text) {
  std::vector<ScriptStep> steps;
  EXPECT_EQ(ParseScript(text, steps), "");
  return steps;
}

// Screen points inside each cel as the layout places the playfield at (96, 80) on 640 x 480, and
// the pointer's start at the screen's centre.
constexpr int kCel1X = 110, kCel1Y = 95, kCel4X = 310, kCel4Y = 195, kCel5X = 405, kCel5Y = 285;
constexpr int kPointerX = 320, kPointerY = 240;

// The script's variable of a one-letter name (A to Z).
inline int32_t Var(char letter) { return VariableValues[letter - 'A']; }

// Where an object stands in the current set view, in playfield coordinates.
struct Place {
  int x, y;
  friend bool operator==(const Place&, const Place&) = default;
};
inline std::ostream& operator<<(std::ostream& os, const Place& p) { return os << "(" << p.x << ", " << p.y << ")"; }

// Where objects #0 to #3 of the fixture's set stand now.
inline std::vector<Place> Places() {
  std::vector<Place> places;
  for (int n = 0; n < 4; ++n) {
    const ObjectRecord& o = ObjectTable[ObjectNumberMap[n]];
    places.push_back({o.x[CurrentSet] - ViewLeft, o.y[CurrentSet] - ViewTop});
  }
  return places;
}

// The places the fixture's set gives them: #0 (10, 10), #1 (60, 10), #2 (200, 100), #3 (300, 200);
// and those places with some changed.
inline const std::vector<Place> kStart = {{10, 10}, {60, 10}, {200, 100}, {300, 200}};
inline std::vector<Place> With(std::initializer_list<std::pair<int, Place>> changed) {
  std::vector<Place> places = kStart;
  for (const auto& [n, p] : changed) places[static_cast<size_t>(n)] = p;
  return places;
}

}  // namespace fkiss_fixture
