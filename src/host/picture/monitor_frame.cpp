#include "host/picture/monitor_frame.h"

#include <algorithm>

#include "pc98/machine/machine.h"

bool MonitorFrame::Stale() const {
  const MonitorSource now = Source();
  if (!started_ || !(now == source_)) return true;
  if (!now.chip) return !now.board && TheMachine().textScreen.Changes() != textChanges_;
  return now.chip->Dac().Changes() != dacChanges_ || now.chip->Vram().WrittenSince(look_);
}

bool MonitorFrame::WrittenSinceAsked() {
  // The board is asked even while the monitor shows something else, so that drawing behind a
  // blanked or switched-off picture counts as work too.
  AcceleratorBoard* board = TheMachine().board.get();
  if (!board) return false;
  Gd54xx& chip = board->Chip();
  bool written = chip.Vram().WrittenSince(askedLook_) || chip.Dac().Changes() != askedDacChanges_;
  askedLook_ = chip.Vram().Look();
  askedDacChanges_ = chip.Dac().Changes();
  return written;
}

RowSpan MonitorFrame::Update() {
  const MonitorSource now = Source();
  const bool whole = !started_ || !(now == source_) || (now.chip && now.chip->Dac().Changes() != dacChanges_);
  started_ = true;
  source_ = now;
  const int width = Width(), height = Height();
  if (!now.chip) {
    // The PC-98's text screen, or the black of a blanked picture.
    const bool text = !now.board;
    const uint64_t textChanges = TheMachine().textScreen.Changes();
    if (!whole && !(text && textChanges != textChanges_)) return {};
    textChanges_ = textChanges;
    pixels_.assign(static_cast<size_t>(width) * height, 0);
    if (text) {
      const RgbImage screen = TextScreenPicture();
      for (size_t i = 0; i < pixels_.size(); ++i) {
        const uint8_t* p = &screen.rgb[i * 3];
        pixels_[i] = uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
      }
    }
    return {0, height};
  }

  Gd54xx& chip = *now.chip;
  const Gd54xxVram& vram = chip.Vram();
  if (!whole && !vram.WrittenSince(look_)) return {};
  if (whole) {
    dacChanges_ = chip.Dac().Changes();
    const MonitorColours rgb = ColoursOf(chip);
    for (int i = 0; i < 256; ++i) colours_[i] = uint32_t{rgb[i][0]} << 16 | uint32_t{rgb[i][1]} << 8 | rgb[i][2];
    pixels_.resize(static_cast<size_t>(width) * height);
  }
  std::vector<uint8_t> line(static_cast<size_t>(width));
  RowSpan changed{height, 0};
  const CrtcGeometry& g = now.geometry;
  for (int y = 0; y < height; ++y) {
    const uint32_t rowStart = g.start + static_cast<uint32_t>(y) * g.pitch, rowEnd = rowStart + width;
    uint32_t* out = &pixels_[static_cast<size_t>(y) * width];
    bool rowChanged = false;
    // Piece by marked piece, so that a small change converts little more than itself.
    for (uint32_t from = rowStart; from < rowEnd;) {
      const uint32_t to = std::min(rowEnd, (from / Gd54xxVram::kMarkBytes + 1) * Gd54xxVram::kMarkBytes);
      if (whole || vram.WrittenSince(look_, from, to - from)) {
        vram.ReadBlock(from, line.data(), to - from);
        for (uint32_t i = 0; i < to - from; ++i) out[from - rowStart + i] = colours_[line[i]];
        rowChanged = true;
      }
      from = to;
    }
    if (!rowChanged) continue;
    changed.top = std::min(changed.top, y);
    changed.bottom = y + 1;
  }
  look_ = chip.Vram().Look();
  return changed;
}
