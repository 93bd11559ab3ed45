// Choosing one of a column of rows with the mouse or the keys: the loop that every menu of the
// viewer runs, on the accelerator's picture and on the PC-98's own text screen alike.
#pragma once

#include <cstdint>
#include <functional>

struct RowColumn {
  int16_t top = 0;   // the pointer's y at the first row's top
  int16_t rows = 0;  // at least 1
  std::function<void(int16_t row, bool highlighted)> draw;
  // The viewer's cursor follows the pointer; a menu on the text screen has none and shows the
  // pointer's row by its highlight alone.
  bool showCursor = true;
};

// Rows are 16 pointer units apart.
constexpr int16_t kRowPixels = 16;

// Highlights the row under the pointer until a button goes down, and answers that row, or -1 for
// the right button or ESC. Cursor up and down move the pointer a row within its limits and RETURN
// chooses the row under it, so a menu is answered from the keyboard too; other keys are dropped,
// so that an ESC behind them is still seen.
int16_t ChooseRow(const RowColumn& column);
