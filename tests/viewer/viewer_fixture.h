// A fixture for viewer tests: a machine started as the program starts it up to the viewer (EMS,
// a set of plain blocks loaded, the display in a chosen mode, the mouse installed), and timed
// input played into the stand-in's mouse and console from a yield hook.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "display/board_detect.h"
#include "display/display_mode.h"
#include "ems/ems_pager.h"
#include "host/picture/picture_capture.h"
#include "input/mouse.h"
#include "kisswriter/kiss_writer.h"
#include "pc98/machine/machine.h"
#include "cnf/cnf_reader.h"
#include "set/set_data.h"
#include "startup/options.h"
#include "support/program_harness.h"
#include "viewer/layout.h"

namespace kw = kisswriter;

// Display modes the tests use.
constexpr int16_t kMode640x480 = 0x00, kMode640x400 = 0x0A, kMode800x600 = 0x10, kMode1024x768 = 0x20;
constexpr uint8_t kBorder = 5;  // the border colour of a configuration without a "[" line

// Timed input: each step waits its delay after the step before it (after Play for the first), and
// optionally until a condition holds, then acts. A run still going kLimitMs after the last step
// that was played throws, so that a viewer that never stops fails its test instead of hanging.
class InputScript {
 public:
  using Action = std::function<void()>;
  static constexpr int kLimitMs = 30000;

  InputScript& After(int ms, Action act) { return Add(ms, nullptr, std::move(act)); }
  InputScript& When(std::function<bool()> ready, Action act) { return Add(0, std::move(ready), std::move(act)); }
  InputScript& Key(int ms, uint8_t key) {
    return After(ms, [key] { TheMachine().console.PushKey(key); });
  }
  InputScript& Move(int ms, int dx, int dy) {
    return After(ms, [dx, dy] { TheMachine().busMouse.MoveMouse(dx, dy); });
  }
  InputScript& Buttons(int ms, bool left, bool right) {
    return After(ms, [left, right] { TheMachine().busMouse.SetMouseButtons(left, right); });
  }

  // Starts the clock of the script now and hooks it into the machine's yield points.
  void Play() {
    last_ = TheMachine().clock.NowMicros();
    TheMachine().yieldHooks.push_back([this] { OnYield(); });
  }
  bool Done() const { return next_ == steps_.size(); }
  size_t Played() const { return next_; }

 private:
  struct Step {
    int ms;
    std::function<bool()> ready;
    Action act;
  };

  InputScript& Add(int ms, std::function<bool()> ready, Action act) {
    steps_.push_back({ms, std::move(ready), std::move(act)});
    return *this;
  }

  void OnYield() {
    const uint64_t now = TheMachine().clock.NowMicros();
    while (next_ < steps_.size()) {
      Step& s = steps_[next_];
      if (now < last_ + static_cast<uint64_t>(s.ms) * 1000) break;
      if (s.ready && !s.ready()) break;
      ++next_;
      last_ = now;
      s.act();
    }
    if (now > last_ + static_cast<uint64_t>(kLimitMs) * 1000) throw std::runtime_error("the run did not end");
  }

  std::vector<Step> steps_;
  size_t next_ = 0;
  uint64_t last_ = 0;
};

// One object of one 4-bit cel filled with a colour of palette file 0, so that pixel value v
// shows as colour index v.
struct Block {
  int x, y;
  int width, height;
  uint8_t colour;
  uint16_t views = 1;  // set views the cel shows in
};

// A set of blocks on a playfield of the given size, with `setViews` set lines whose palette groups
// are `groups` (0 where not given). Palette group g gives colour c the components (16c, 20g, 255 - 16c).
inline kw::KissSet BlockSet(int width, int height, const std::vector<Block>& blocks, int setViews = 1,
                            const std::vector<int>& groups = {}) {
  kw::KissSet set;
  set.cnfName = "BLOCKS.CNF";
  set.cnf.Playfield(width, height).Palette("P.KCF");
  set.AddPalette("P.KCF", kw::Palette::Make(24, 16, 10, [](int g, int c) {
    return kw::Rgb{static_cast<uint8_t>(c * 16), static_cast<uint8_t>(g * 20), static_cast<uint8_t>(255 - c * 16)};
  }));
  std::vector<kw::Position> positions;
  for (size_t i = 0; i < blocks.size(); ++i) {
    const Block& b = blocks[i];
    std::string name = "B" + std::to_string(i) + ".CEL";
    set.cnf.Cel({.object = static_cast<int>(i), .file = name, .setMask = b.views});
    set.AddCel(name, kw::Cel::Filled(4, static_cast<uint16_t>(b.width), static_cast<uint16_t>(b.height), b.colour));
    positions.push_back({b.x, b.y});
  }
  for (int v = 0; v < setViews; ++v) {
    set.cnf.Set(v < static_cast<int>(groups.size()) ? groups[v] : 0, positions);
  }
  return set;
}

class ViewerTest : public ::testing::Test {
 protected:
  // The program's start-up up to the viewer: EMS, the passes around the board detection, the
  // display mode, the monitor on the board, the mouse. Use with ASSERT_NO_FATAL_FAILURE.
  void Start(const kw::KissSet& set, int16_t mode, uint16_t flags = kViewerFlagsAtStart,
             const Profile& profile = {}) {
    FreshMachine(profile);
    ViewerFlags = flags;
    ASSERT_TRUE(StartPixelStore());
    ASSERT_TRUE(kw::WriteSet(dir.path(), set));
    std::snprintf(CnfDirectory, sizeof CnfDirectory, "%s/", dir.path().c_str());
    std::snprintf(CnfFileName, sizeof CnfFileName, "%s", set.cnfName.c_str());
    ASSERT_EQ(ScanCelFiles(), 0);
    ASSERT_EQ(CountPass(), 0);
    ASSERT_EQ(InitDisplay(), 0) << TheMachine().console.Output(2);
    ASSERT_EQ(LoadPass(), 0) << TheMachine().console.Output(2);
    SetMode(mode);
    SwitchCrt(1);
    MouseInstall();
  }

  // Yields for `ms` of machine time, so that the mouse's interrupts come in.
  static void Wait(int ms) {
    const uint64_t until = TheMachine().clock.NowMicros() + static_cast<uint64_t>(ms) * 1000;
    while (TheMachine().clock.NowMicros() < until) MachineYield();
  }

  // Every byte of display memory becomes `value`: what is drawn afterwards stands out.
  static void PaintVram(uint8_t value) {
    Gd54xxVram& vram = TheMachine().board->Chip().Vram();
    vram.Fill(0, value, vram.Size());
  }

  // The display start address in bytes, as the CRT controller has it.
  static uint32_t DisplayStart() { return TheMachine().board->Chip().Geometry().start; }

  TempDir dir;
  InputScript script;
};
