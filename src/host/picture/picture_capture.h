// What the monitor shows, as an RGB picture, and PNG files of it: every screenshot and picture
// test takes the screen from here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pc98/video/gd54xx/gd54xx_crtc.h"

class Gd54xx;

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // width x height x 3 bytes, rows from the top

  std::array<uint8_t, 3> At(int x, int y) const {
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
  }
};

// Where the monitor's picture comes from: the board's display memory through its DAC (chip is
// set), or, with chip null, the PC-98's text screen (board is false: the monitor shows the PC-98's
// own picture, or there is no board) or black (the board's picture is blanked), at the size the
// picture has.
struct MonitorSource {
  Gd54xx* chip = nullptr;
  bool board = false;  // the board's picture is switched to the monitor, blanked or not
  CrtcGeometry geometry;

  friend bool operator==(const MonitorSource&, const MonitorSource&) = default;
};
MonitorSource CurrentMonitorSource();
// The PC-98's text screen as a source, whatever the monitor shows.
MonitorSource TextScreenSource();
// Whether the CRT switch gives the monitor the board's picture (blanked or not); cheaper than
// CurrentMonitorSource().board.
bool MonitorShowsBoard();

using MonitorColours = std::array<std::array<uint8_t, 3>, 256>;
// The DAC's colours as the monitor shows them, through the pixel mask, at 8 bits a component.
MonitorColours ColoursOf(const Gd54xx& chip);

// The picture the monitor shows. While the board's picture is switched to the monitor: the
// display memory from the display start, at the width and height the CRT controller gives,
// through the DAC (6-bit components widened to 8 bits); black while the picture is blanked. While
// the monitor shows the PC-98's own picture (or there is no board): its text screen, 640 x 400
// (the PC-98's graphics planes are not drawn).
RgbImage CaptureMonitor();
// The PC-98's own picture: its text screen, 640 x 400, each cell 8 x 16 dots of the character
// generator's glyph in the cell's digital colour.
RgbImage TextScreenPicture();

// The palette index at point (x, y) of the board's picture, read from display memory at the
// display start, whatever the monitor shows; 0 without a board.
uint8_t MonitorIndexAt(int x, int y);

// The PNG file of an image: with a palette when it has at most 256 colours, else 8-bit RGB; written
// for speed rather than the last byte of size. False if it could not be written.
bool WritePng(const std::string& path, const RgbImage& image);
// Reads a PNG file as 8-bit RGB, for checking screenshots; false if it could not be read.
bool ReadPng(const std::string& path, RgbImage& image);
