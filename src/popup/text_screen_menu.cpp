#include "popup/text_screen_menu.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "display/board_detect.h"
#include "display/character_generator.h"
#include "display/display_mode.h"
#include "input/mouse.h"
#include "base/shift_jis.h"
#include "pc98/core/memory.h"
#include "popup/row_choice.h"
#include "popup/text_row.h"
#include "startup/options.h"
#include "pc98/dos/machine_calls.h"

namespace {

// The text screen: 80 x 25 cells of 8 x 16 dots, a code word per cell at A000:0000 and an
// attribute byte per cell at A200:0000.
constexpr int16_t kColumns = 80, kRows = 25, kCellDots = 8;
constexpr uint16_t kCodeSegment = 0xA000, kAttributeSegment = 0xA200;
constexpr uint8_t kWhite = 0xE1, kReverse = 0x04;
constexpr uint8_t kRightHalf = 0x80;

FarPtr Code(int16_t column, int16_t row) { return {static_cast<uint16_t>((row * kColumns + column) * 2), kCodeSegment}; }
FarPtr Attribute(int16_t column, int16_t row) {
  return {static_cast<uint16_t>((row * kColumns + column) * 2), kAttributeSegment};
}

struct Box {
  int16_t left, top, width, height;  // in cells, the blank frame row and column included
};

struct SavedCell {
  uint16_t code;
  uint8_t attribute;
};

std::vector<SavedCell> Save(const Box& box) {
  std::vector<SavedCell> cells;
  for (int16_t r = box.top; r < box.top + box.height; ++r)
    for (int16_t c = box.left; c < box.left + box.width; ++c) cells.push_back({PeekW(Code(c, r)), PeekB(Attribute(c, r))});
  return cells;
}

void Restore(const Box& box, const std::vector<SavedCell>& cells) {
  size_t i = 0;
  for (int16_t r = box.top; r < box.top + box.height; ++r)
    for (int16_t c = box.left; c < box.left + box.width; ++c, ++i) {
      PokeW(Code(c, r), cells[i].code);
      PokeB(Attribute(c, r), cells[i].attribute);
    }
}

// One row of the box: the text from its second column on, cut to the box, the rest blank. The box
// is drawn in reverse, a highlighted row the other way round, so it stands out from the console
// text around it.
void DrawRow(const Box& box, int16_t row, const char* text, bool highlighted) {
  std::vector<char> copy(text, text + std::min<size_t>(std::strlen(text), kMaxTextColumns));
  copy.push_back('\0');
  const uint16_t n = TakeTextRow(copy.data(), box.width - 2);
  const uint8_t attribute = highlighted ? kWhite : kWhite | kReverse;
  int16_t c = box.left;
  auto put = [&](uint16_t code) {
    PokeW(Code(c, row), code);
    PokeB(Attribute(c, row), attribute);
    ++c;
  };
  put(' ');
  for (uint16_t i = 0; i < n; ++i) {
    const auto b = static_cast<uint8_t>(copy[i]);
    if (IsShiftJisLead(b) && i + 1 < n) {
      const uint16_t jis = ShiftJisToJis(b, static_cast<uint8_t>(copy[++i]));
      const auto low = static_cast<uint8_t>((jis >> 8) - 0x20), high = static_cast<uint8_t>(jis & 0xFF);
      put(static_cast<uint16_t>(high << 8 | low));
      put(static_cast<uint16_t>(high << 8 | low | kRightHalf));
    } else {
      put(b);
    }
  }
  while (c < box.left + box.width) put(' ');
}

}  // namespace

int16_t TextScreenMenu(const char* const* items, int16_t n, int16_t columns) {
  columns = std::min<int16_t>(columns, kColumns - 2);
  n = std::min<int16_t>(n, kRows - 2);
  if (n <= 0 || columns <= 0) return -1;
  const Box box{static_cast<int16_t>((kColumns - columns - 2) / 2), static_cast<int16_t>((kRows - n - 2) / 2),
                static_cast<int16_t>(columns + 2), static_cast<int16_t>(n + 2)};
  const std::vector<SavedCell> under = Save(box);
  for (int16_t r = 0; r < box.height; ++r) DrawRow(box, static_cast<int16_t>(box.top + r), "", false);
  const auto itemRow = [&](int16_t i) { return static_cast<int16_t>(box.top + 1 + i); };
  for (int16_t i = 0; i < n; ++i) DrawRow(box, itemRow(i), items[i], false);

  // The set's picture, if the board shows it, gives way to the text screen for the question.
  const bool boardShown = BoardFlags != 0 && !(ViewerFlags & kFlagKeepCrt);
  if (boardShown) SwitchCrt(0);
  const bool installMouse = !MouseState.hooked;
  if (installMouse) MouseInstall();
  const MouseStateRecord before = MouseState;
  MouseSetLimits(static_cast<int16_t>((box.left + 1) * kCellDots), static_cast<int16_t>(itemRow(0) * kRowPixels),
                 static_cast<int16_t>((box.left + box.width - 1) * kCellDots - 1),
                 static_cast<int16_t>(itemRow(n) * kRowPixels - 1));
  MouseSetPos(static_cast<int16_t>((box.left + 1) * kCellDots), static_cast<int16_t>(itemRow(0) * kRowPixels));

  // The press that led here is not a choice.
  while (LeftButtonDown()) {
  }
  const int16_t chosen = ChooseRow({static_cast<int16_t>(itemRow(0) * kRowPixels), n,
                                    [&](int16_t i, bool on) { DrawRow(box, itemRow(i), items[i], on); }, false});

  // The release is seen before a mouse installed for the menu goes: without its interrupt the
  // button would read as held from then on.
  while (AnyButtonDown()) {
  }
  MouseSetLimits(before.MouseMinX, before.MouseMinY, before.MouseMaxX, before.MouseMaxY);
  MouseSetPos(before.MouseX, before.MouseY);
  if (installMouse) MouseRemove();
  if (boardShown) SwitchCrt(1);
  Restore(box, under);
  return chosen;
}
