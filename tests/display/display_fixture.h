// Shared set-up of the display tests: a machine whose board has been detected, a display mode in
// force, and direct views of what the stand-in board holds.
#pragma once

#include <cstdint>

#include "display/board_detect.h"
#include "display/display_mode.h"
#include "screen/display_modes.h"
#include "pc98/machine/machine.h"
#include "pc98/core/profile.h"
#include "set/set_data.h"
#include "startup/options.h"
#include "support/program_harness.h"
#include "viewer/layout.h"

inline Profile BoardProfile(BoardKind kind, uint8_t offset = 0, uint16_t chip = 0x5434, uint8_t vram = 4) {
  Profile p;
  p.board = kind;
  p.boardOffset = offset;
  p.chip = chip;
  p.vramMegabytes = vram;
  return p;
}

inline Gd54xx& Chip() { return TheMachine().board->Chip(); }
inline uint8_t VramAt(uint32_t address) { return Chip().Vram().Read(address); }

// A fresh machine, the options at their start values, and InitDisplay's result.
inline int DetectOn(const Profile& profile, uint16_t boardSelect = 0) {
  FreshMachine(profile);
  BoardTypeSelect = boardSelect;
  MemoryClock = -1;
  return InitDisplay();
}

// Detection on the profile's board, then mode m with the scroll origin at 0,0.
inline void StartInMode(int16_t m, const Profile& profile = {}) {
  DetectOn(profile);
  ScrollOriginX = ScrollOriginY = 0;
  SetMode(m);
}
