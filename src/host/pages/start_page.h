// The page the window shows when modavu has no set to open: the sets shown lately, one a row to
// click or choose with the cursor keys, and where to drop a set, drawn on the PC-98's text screen
// so that it shows with the character generator's glyphs.
#pragma once

#include <string>
#include <vector>

#include "pc98/video/text_screen.h"

class StartPage {
 public:
  // Rows and columns of the page on the text screen.
  static constexpr int kTitleRow = 0, kHeadingRow = 2, kFirstEntryRow = 3, kHintRow = TextScreen::kRows - 1;
  static constexpr int kMaxEntries = kHintRow - 1 - kFirstEntryRow;
  static constexpr int kMargin = 2, kEntryWidth = TextScreen::kColumns - 2 * kMargin;

  // sets: host paths (UTF-8), newest first, of which the first kMaxEntries are listed.
  explicit StartPage(std::vector<std::string> sets);

  // Clears the screen and draws the page, the highlighted entry's row in reverse.
  void Draw(TextScreen& screen) const;

  // The entry whose row holds point (x, y) of the text screen's picture (kCellWidth x kCellHeight
  // dots a cell), or -1.
  int EntryAt(int x, int y) const;

  int EntryCount() const { return static_cast<int>(sets_.size()); }
  // The host path of an entry, 0 <= entry < EntryCount().
  const std::string& Entry(int entry) const { return sets_[entry]; }

  // The entry shown in reverse (the one under the pointer, or chosen with the cursor keys), or -1
  // for none; a number that is no entry means none.
  void Highlight(int entry);
  int Highlighted() const { return highlighted_; }
  // Moves the highlight step entries down (up when negative), stopping at the first and the last;
  // with none highlighted, a step down starts at the first entry and a step up at the last.
  void MoveHighlight(int step);

 private:
  std::vector<std::string> sets_;
  int highlighted_ = -1;
};

// A host path (UTF-8) in Shift-JIS as it fits in width cells: whole when it fits, else "..."
// followed by as much of its end as fits, from a folder separator where one fits, so that the file
// name stays whole. A character the character generator lacks shows as "?".
std::string PathInCells(const std::string& path, int width);
