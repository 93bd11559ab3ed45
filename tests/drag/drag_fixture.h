// Fixtures for the picking, dragging and popup tests: cels laid straight into the pixel store (and
// a menu bar in conventional memory) on a 640 x 480 screen, the mouse driven through the
// stand-in's bus mouse by a script in the front-end's language, the FKiSS events raised, and the
// screen read and painted directly in display memory.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "display/hand_cursors.h"
#include "fkiss/fkiss.h"
#include "host/headless/input_script.h"
#include "host/headless/script_player.h"
#include "input/mouse.h"
#include "pc98/dos/machine_calls.h"
#include "popup/window.h"
#include "render/compose_fixture.h"
#include "render/compositor.h"
#include "startup/options.h"
#include "menubar/menu_bar.h"

namespace drag_fixture {

using compose_fixture::MakeCel;
using compose_fixture::PlacedCel;

// ---------------------------------------------------------------------------------------------
// The machine and the set.

// A fresh machine with EMS and the board in 640 x 480, the cels placed (cel i in object i, each
// object as large as its cel), the playfield of 448 x 320 at (96, 80), the mouse started over the
// whole screen with the pointing hand installed, and ViewerFlags as given. False when any of it
// failed.
inline bool Start(const std::vector<PlacedCel>& cels, uint16_t flags = kViewerFlagsAtStart,
                  const Profile& profile = {}) {
  if (!compose_fixture::StartMachine(profile)) return false;
  // The program's own records as at its start: tests of a table share a process, and a cursor
  // left showing by the last one would put that one's pixels back on this screen.
  MouseState = MouseStateRecord{};
  CursorState = SoftwareCursor{};
  WindowSave = WindowSaveRecord{};
  DragPositionSide = 0;
  FkissRaiseObserver = nullptr;
  MouseInstall();
  if (!compose_fixture::PlaceCels(cels)) return false;
  for (size_t k = 0; k < cels.size(); ++k) {
    ObjectTable[k + 1].width = cels[k].cel.width;
    ObjectTable[k + 1].height = cels[k].cel.height;
  }
  CurrentSet = 0;
  ViewerFlags = flags;
  MouseSetLimits(0, 0, static_cast<int16_t>(ScreenWidth - 1), static_cast<int16_t>(ScreenHeight - 1));
  SetCursorShape(PointingHand.andMask, PointingHand.xorMask);
  return true;
}

// The menu bar as cel 0 of object 0: a 4-bit image in conventional memory whose pixel (x, y) is
// value(x, y), at canvas (x, y) in every set view. After Start.
template <typename Fn>
bool PlaceMenuBar(uint16_t width, uint16_t height, int16_t x, int16_t y, Fn value) {
  const kisswriter::Cel image = MakeCel(4, width, height, value);
  const kisswriter::Bytes bytes = kisswriter::PackPixels(image);
  const FarPtr block = FarMalloc(static_cast<uint32_t>(bytes.size()));
  if (block.IsNull()) return false;
  std::memcpy(FarToHost(block), bytes.data(), bytes.size());
  CelRecord& bar = CelTable[0];
  bar = CelRecord{};
  bar.pixelOffset = block.off;
  bar.pixelPage = block.seg;
  bar.width = width;
  bar.height = height;
  bar.depth = 4;
  bar.setMask = kAllSetViews;
  for (uint16_t s = 0; s < kMaxSetViews; ++s) {
    ObjectTable[0].x[s] = x;
    ObjectTable[0].y[s] = y;
  }
  ObjectTable[0].width = width;
  ObjectTable[0].height = height;
  return true;
}

// The screen as the layout shows the set: the border colour everywhere, the visible playfield
// composed, and the menu bar.
inline void ShowSet() {
  FillVram(static_cast<uint8_t>(BorderColorIndex));
  ComposeRect(static_cast<int16_t>(ViewLeft + ScrollOriginX), static_cast<int16_t>(ViewTop + ScrollOriginY),
              static_cast<int16_t>(ViewRight - ViewLeft + 1), static_cast<int16_t>(ViewBottom - ViewTop + 1));
  ComposeMenuBar();
}

// ---------------------------------------------------------------------------------------------
// The screen in display memory (the display start is at 0 in these tests).

inline Gd54xxVram& Vram() { return TheMachine().board->Chip().Vram(); }

inline uint8_t Pixel(int x, int y) { return Vram().Read(static_cast<uint32_t>(y) * ScreenWidth + x); }

// The visible screen, row by row.
inline std::vector<uint8_t> Screen() {
  std::vector<uint8_t> bytes(static_cast<size_t>(ScreenWidth) * ScreenHeight);
  Vram().ReadBlock(0, bytes.data(), bytes.size());
  return bytes;
}

// Every byte of display memory becomes `value`, so that whatever is drawn afterwards stands out.
inline void PaintVram(uint8_t value) { Vram().Fill(0, value, Vram().Size()); }

// A pattern that differs from its neighbours in both directions, never 0.
inline uint8_t PatternAt(int x, int y) { return static_cast<uint8_t>((x * 7 + y * 13) % 251 + 1); }
inline void PaintPattern() {
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x) Vram().Write(static_cast<uint32_t>(y) * ScreenWidth + x, PatternAt(x, y));
}

// The first point where two screens differ, for failure messages; "" when they are equal.
inline std::string FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size()) return "sizes differ";
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) {
      return "(" + std::to_string(i % ScreenWidth) + ", " + std::to_string(i / ScreenWidth) +
             "): " + std::to_string(a[i]) + " then " + std::to_string(b[i]);
    }
  }
  return "";
}

// ---------------------------------------------------------------------------------------------
// The mouse.

// Runs fn at every yield point from now on; it lives as long as the machine.
inline void OnEveryYield(std::function<void()> fn) { TheMachine().yieldHooks.push_back(std::move(fn)); }

// Plays a script of timed input (pointer moves in screen pixels, presses, waits) into the bus
// mouse from now on. A run still going kLimitMicros of machine time after the script started
// throws, so that an operation that never returns fails its test instead of hanging it.
inline std::shared_ptr<ScriptPlayer> PlayMouse(const std::string& text) {
  constexpr uint64_t kLimitMicros = 20'000'000;
  std::vector<ScriptStep> steps;
  const std::string problem = ParseScript(text, steps);
  if (!problem.empty()) throw std::invalid_argument(problem);
  auto player = std::make_shared<ScriptPlayer>(std::move(steps));
  const uint64_t start = TheMachine().clock.NowMicros();
  player->Start(start);
  OnEveryYield([player, start] {
    const uint64_t now = TheMachine().clock.NowMicros();
    player->Play(TheMachine(), now);
    if (now > start + kLimitMicros) throw std::runtime_error("the operation did not return");
  });
  return player;
}

// Yields until every step of the script has run, so that the next script starts from its end.
inline void FinishPlaying(const ScriptPlayer& player) {
  while (!player.Finished()) MachineYield();
}

// The pointer at screen point (x, y) with the left button down, as the viewer's loop has it when
// it starts a drag. False when the press never came through.
inline bool HoldLeftAt(int16_t x, int16_t y) {
  MouseSetPos(x, y);
  TheMachine().busMouse.SetMouseButtons(true, false);
  for (int yields = 0; yields < 100000; ++yields)
    if (LeftButtonDown()) return true;
  return false;
}

// ---------------------------------------------------------------------------------------------
// FKiSS events.

struct Raised {
  uint16_t event;
  uint16_t argument;
  friend bool operator==(const Raised&, const Raised&) = default;
};

inline std::vector<Raised> raisedEvents;

// From now on, every event the program raises is appended to raisedEvents.
inline void RecordEvents() {
  raisedEvents.clear();
  FkissRaiseObserver = [](uint16_t event, uint16_t argument) { raisedEvents.push_back({event, argument}); };
}

inline std::ostream& operator<<(std::ostream& os, const Raised& r) {
  return os << "{" << r.event << ", " << r.argument << "}";
}

}  // namespace drag_fixture
