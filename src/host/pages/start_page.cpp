#include "host/pages/start_page.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "base/shift_jis.h"
#include "popup/document_encoding.h"

namespace {

constexpr uint8_t kCyan = TextScreen::kGreen | TextScreen::kBlue | TextScreen::kShown;
constexpr char kDropText[] = "drop a set here";
constexpr char kListHint[] = "Click a set, or drop a set here.   Up/Down and Enter: open   ESC: quit";
constexpr char kEllipsis[] = "...";

// Shift-JIS takes one byte a cell and two for a full-width character's two cells, so a text's
// length in bytes is its width on the screen.
int Width(const std::string& sjis) { return static_cast<int>(sjis.size()); }

void PrintAt(TextScreen& screen, int row, int column, const std::string& sjis) {
  const std::string place = "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
  screen.Print(place.data(), place.size());
  screen.Print(sjis.data(), sjis.size());
}

void Colour(TextScreen& screen, int row, int first, int end, uint8_t attribute) {
  for (int column = first; column < end; ++column) {
    screen.Write(TextScreen::kAttributeOffset + static_cast<uint32_t>(row * TextScreen::kColumns + column) * 2,
                 attribute);
  }
}

}  // namespace

StartPage::StartPage(std::vector<std::string> sets) : sets_(std::move(sets)) {
  if (sets_.size() > static_cast<size_t>(kMaxEntries)) sets_.resize(kMaxEntries);
}

void StartPage::Draw(TextScreen& screen) const {
  // The CR first ends whatever the console left half-written (a lead byte, an escape sequence),
  // so that the clearing sequence is read as one.
  screen.Print("\r\x1b[2J", 5);
  PrintAt(screen, kTitleRow, kMargin, "MODAVU " MODAVU_VERSION);
  if (sets_.empty()) {
    PrintAt(screen, TextScreen::kRows / 2, (TextScreen::kColumns - Width(kDropText)) / 2, kDropText);
    PrintAt(screen, kHintRow, kMargin, "ESC: quit");
    Colour(screen, kHintRow, 0, TextScreen::kColumns, kCyan);
    return;
  }
  PrintAt(screen, kHeadingRow, kMargin, "Recent sets");
  Colour(screen, kHeadingRow, 0, TextScreen::kColumns, kCyan);
  for (int entry = 0; entry < EntryCount(); ++entry) {
    PrintAt(screen, kFirstEntryRow + entry, kMargin, PathInCells(sets_[entry], kEntryWidth));
  }
  if (highlighted_ >= 0) {
    Colour(screen, kFirstEntryRow + highlighted_, 0, TextScreen::kColumns, TextScreen::kWhite | TextScreen::kReverse);
  }
  PrintAt(screen, kHintRow, kMargin, kListHint);
  Colour(screen, kHintRow, 0, TextScreen::kColumns, kCyan);
}

int StartPage::EntryAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= TextScreen::kColumns * TextScreen::kCellWidth) return -1;
  const int entry = y / TextScreen::kCellHeight - kFirstEntryRow;
  return entry >= 0 && entry < EntryCount() ? entry : -1;
}

void StartPage::Highlight(int entry) { highlighted_ = entry >= 0 && entry < EntryCount() ? entry : -1; }

void StartPage::MoveHighlight(int step) {
  if (sets_.empty() || step == 0) return;
  const int from = highlighted_ >= 0 ? highlighted_ : (step > 0 ? -1 : EntryCount());
  highlighted_ = std::clamp(from + step, 0, EntryCount() - 1);
}

std::string PathInCells(const std::string& path, int width) {
  std::string sjis(path.size() + 1, '\0');
  size_t used = 0;
  sjis.resize(Utf8ToShiftJis(path.data(), path.size(), sjis.data(), &used));
  // An unfinished character at the very end is a malformed one here: there is no more to come.
  if (used < path.size()) sjis += '?';
  if (Width(sjis) <= width) return sjis;

  const int room = std::max(width - Width(kEllipsis), 0);
  size_t cut = std::string::npos;
  for (size_t i = 0; i < sjis.size(); i += StartsShiftJisPair(&sjis[i]) ? 2 : 1) {
    if (Width(sjis) - static_cast<int>(i) > room) continue;
    if (cut == std::string::npos) cut = i;
    if (sjis[i] == '/') {
      cut = i;
      break;
    }
  }
  if (cut == std::string::npos) cut = sjis.size();
  return (kEllipsis + sjis.substr(cut)).substr(0, static_cast<size_t>(width));
}
