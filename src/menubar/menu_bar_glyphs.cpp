#include "menubar/menu_bar_glyphs.h"

#include <cstddef>

// Strokes two pixels thick where there is room, so that the digits stay readable at the
// smallest screen sizes; the icons' fine detail is one pixel.
namespace {

constexpr const char* kDigit0Rows[] = {
    ".#####.",
    "##...##",
    "##...##",
    "##...##",
    "##...##",
    "##...##",
    "##...##",
    "##...##",
    "##...##",
    "##...##",
    ".#####.",
};

constexpr const char* kDigit1Rows[] = {
    "...##..",
    "..###..",
    ".####..",
    "...##..",
    "...##..",
    "...##..",
    "...##..",
    "...##..",
    "...##..",
    "...##..",
    ".######",
};

constexpr const char* kDigit2Rows[] = {
    ".#####.",
    "##...##",
    ".....##",
    ".....##",
    "....##.",
    "...##..",
    "..##...",
    ".##....",
    "##.....",
    "##.....",
    "#######",
};

constexpr const char* kDigit3Rows[] = {
    ".#####.",
    "##...##",
    ".....##",
    ".....##",
    ".....##",
    "..####.",
    ".....##",
    ".....##",
    ".....##",
    "##...##",
    ".#####.",
};

constexpr const char* kDigit4Rows[] = {
    "....##.",
    "...###.",
    "..####.",
    ".##.##.",
    "##..##.",
    "##..##.",
    "#######",
    "....##.",
    "....##.",
    "....##.",
    "....##.",
};

constexpr const char* kDigit5Rows[] = {
    "#######",
    "##.....",
    "##.....",
    "##.....",
    "######.",
    ".....##",
    ".....##",
    ".....##",
    ".....##",
    "##...##",
    ".#####.",
};

constexpr const char* kDigit6Rows[] = {
    "..####.",
    ".##....",
    "##.....",
    "##.....",
    "######.",
    "##...##",
    "##...##",
    "##...##",
    "##...##",
    "##...##",
    ".#####.",
};

constexpr const char* kDigit7Rows[] = {
    "#######",
    ".....##",
    ".....##",
    "....##.",
    "....##.",
    "...##..",
    "...##..",
    "..##...",
    "..##...",
    "..##...",
    "..##...",
};

constexpr const char* kDigit8Rows[] = {
    ".#####.",
    "##...##",
    "##...##",
    "##...##",
    "##...##",
    ".#####.",
    "##...##",
    "##...##",
    "##...##",
    "##...##",
    ".#####.",
};

constexpr const char* kDigit9Rows[] = {
    ".#####.",
    "##...##",
    "##...##",
    "##...##",
    "##...##",
    ".######",
    ".....##",
    ".....##",
    ".....##",
    "....##.",
    ".####..",
};

constexpr const char* kSetLabelRows[] = {
    ".####..#####..######",
    "##.....##.......##..",
    "##.....##.......##..",
    "##.....##.......##..",
    "##.....##.......##..",
    ".###...####.....##..",
    "...##..##.......##..",
    "...##..##.......##..",
    "...##..##.......##..",
    "...##..##.......##..",
    "####...#####....##..",
};

constexpr const char* kColLabelRows[] = {
    ".####...####...##...",
    "##.....##..##..##...",
    "##.....##..##..##...",
    "##.....##..##..##...",
    "##.....##..##..##...",
    "##.....##..##..##...",
    "##.....##..##..##...",
    "##.....##..##..##...",
    "##.....##..##..##...",
    "##.....##..##..##...",
    ".####...####...#####",
};

constexpr const char* kMonitorRows[] = {
    "##########",
    "##......##",
    "##......##",
    "##......##",
    "##......##",
    "##......##",
    "##......##",
    "##########",
    "....##....",
    "....##....",
    ".########.",
};

constexpr const char* kPageRows[] = {
    "######....",
    "#....##...",
    "#....#.#..",
    "#....####.",
    "#.......#.",
    "#.#####.#.",
    "#.......#.",
    "#.#####.#.",
    "#.......#.",
    "#.#####.#.",
    "#.......#.",
    "#.###...#.",
    "#.......#.",
    "#########.",
};

constexpr const char* kDisketteRows[] = {
    "#########.",
    "#.#####.##",
    "#.##..#..#",
    "#.##..#..#",
    "#.#####..#",
    "#........#",
    "#.######.#",
    "#.#....#.#",
    "#.#....#.#",
    "#.#....#.#",
    "##########",
};

constexpr const char* kUTurnRows[] = {
    "..#.......",
    ".##.......",
    "#######...",
    "########..",
    ".##....##.",
    "..#.....##",
    "........##",
    "........##",
    "........##",
    ".......##.",
    "..#######.",
    "..######..",
};

constexpr const char* kOneRows[] = {
    ".##..#..#.###",
    "#..#.##.#.#..",
    "#..#.##.#.#..",
    "#..#.##.#.#..",
    "#..#.##.#.#..",
    "#..#.####.##.",
    "#..#.#.##.#..",
    "#..#.#.##.#..",
    "#..#.#.##.#..",
    "#..#.#.##.#..",
    ".##..#..#.###",
};

template <size_t N>
constexpr Glyph Make(const char* const (&rows)[N]) {
  return {static_cast<uint8_t>(N), rows};
}

}  // namespace

const Glyph kDigitGlyphs[10] = {
    Make(kDigit0Rows),
    Make(kDigit1Rows),
    Make(kDigit2Rows),
    Make(kDigit3Rows),
    Make(kDigit4Rows),
    Make(kDigit5Rows),
    Make(kDigit6Rows),
    Make(kDigit7Rows),
    Make(kDigit8Rows),
    Make(kDigit9Rows),
};

const Glyph kSetLabelGlyph = Make(kSetLabelRows);
const Glyph kColLabelGlyph = Make(kColLabelRows);
const Glyph kMonitorGlyph = Make(kMonitorRows);
const Glyph kPageGlyph = Make(kPageRows);
const Glyph kDisketteGlyph = Make(kDisketteRows);
const Glyph kUTurnGlyph = Make(kUTurnRows);
const Glyph kOneGlyph = Make(kOneRows);
