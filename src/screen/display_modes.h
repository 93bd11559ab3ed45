// The sixteen display modes of the accelerator board, their monitor labels, and the mode in force.
#pragma once

#include <cstddef>
#include <cstdint>

struct DisplayModeRecord {
  uint16_t width;    // pixels, also the VRAM line length in bytes
  uint16_t height;
  uint16_t refresh;  // Hz
  uint16_t label;    // index into MonitorLabels
  uint16_t mode;     // mode number, written in hexadecimal
};

constexpr size_t kDisplayModeCount = 16;
constexpr size_t kMonitorLabelCount = 5;

extern const DisplayModeRecord DisplayModeTable[kDisplayModeCount];
// Six characters each, so that the mode lists line up.
extern const char* const MonitorLabels[kMonitorLabelCount];

extern uint16_t ScreenWidth;
extern uint16_t ScreenHeight;
extern int16_t CurrentMode;  // the mode chosen at start-up
