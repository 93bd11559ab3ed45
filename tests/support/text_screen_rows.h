// The machine's text screen read back as text, for tests that check what the console left on it.
#pragma once

#include <string>

#include "pc98/machine/machine.h"

// A row's ANK characters, without the blanks at its end; a full-width cell shows as "#".
inline std::string TextScreenRow(int row) {
  std::string text;
  for (int column = 0; column < TextScreen::kColumns; ++column) {
    const uint16_t code = TheMachine().textScreen.Code(column, row);
    text += code >> 8 ? '#' : static_cast<char>(code);
  }
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Whether any row shows this text.
inline bool TextScreenShows(const std::string& text) {
  for (int row = 0; row < TextScreen::kRows; ++row)
    if (TextScreenRow(row).find(text) != std::string::npos) return true;
  return false;
}
