// The register rows of the display modes: the sequencer's pixel-clock values and the CRT
// controller's timings, looked up by mode number.
#pragma once

#include <cstdint>

// SR07, SR0B-SR0E (pixel-clock numerators 0-3), SR1B-SR1E (denominators 0-3).
struct SequencerRow {
  uint8_t sr07;
  uint8_t numerators[4];
  uint8_t denominators[4];
};

constexpr int kCrtcRowLength = 0x1C;  // CR00 to CR1B

struct ModeRegisters {
  const SequencerRow* sequencer;
  const uint8_t* crtc;  // kCrtcRowLength values in register order
};

// The rows of mode m, or false for a number that has none. 08, 09 and 0B share the rows of 0A.
bool FindModeRegisters(int16_t m, ModeRegisters& rows);
