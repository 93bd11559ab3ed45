#include "pc98/video/gd54xx/gd54xx_vram.h"

#include <algorithm>
#include <cstring>

#include "pc98/video/gd54xx/gd54xx_registers.h"

size_t Gd54xxVram::Inside(uint32_t address, size_t n) const {
  return address >= reachable_ ? 0 : std::min<size_t>(n, reachable_ - address);
}

void Gd54xxVram::ReadBlock(uint32_t address, uint8_t* dst, size_t n) const {
  size_t inside = Inside(address, n);
  if (inside) std::memcpy(dst, bytes_.data() + address, inside);
  std::memset(dst + inside, 0xFF, n - inside);
}

void Gd54xxVram::WriteBlock(uint32_t address, const uint8_t* src, size_t n) {
  size_t inside = Inside(address, n);
  if (!inside) return;
  std::memcpy(bytes_.data() + address, src, inside);
  Mark(address, inside);
}

void Gd54xxVram::Fill(uint32_t address, uint8_t value, size_t n) {
  size_t inside = Inside(address, n);
  if (!inside) return;
  std::memset(bytes_.data() + address, value, inside);
  Mark(address, inside);
}

void Gd54xxVram::Mark(uint32_t address, size_t n) {
  const size_t last = (address + n - 1) / kMarkBytes;
  for (size_t i = address / kMarkBytes; i <= last; ++i) marks_[i] = stamp_;
  lastWrite_ = stamp_;
}

bool Gd54xxVram::WrittenSince(uint64_t look, uint32_t address, size_t n) const {
  size_t inside = Inside(address, n);
  if (!inside || lastWrite_ <= look) return false;
  const size_t last = (address + inside - 1) / kMarkBytes;
  for (size_t i = address / kMarkBytes; i <= last; ++i)
    if (marks_[i] > look) return true;
  return false;
}

namespace {

// GR0B, the graphics controller's extension mode register:
//   bit 0  dual banks: GR0A maps the upper half of the window
//   bit 5  bank granularity 16 KB (clear: 4 KB)
constexpr uint8_t kDualBanks = 0x01;
constexpr uint8_t kBigBanks = 0x20;
constexpr uint32_t kHalfWindow = 0x4000;

// Miscellaneous output bit 1: the board's RAM answers the processor.
constexpr uint8_t kRamEnable = 0x02;

}  // namespace

uint32_t Gd54xxWindow::Address(uint32_t offset) const {
  uint8_t mode = chip_.GR(0x0B);
  uint32_t unit = (mode & kBigBanks) ? 16384 : 4096;
  // A bank register decodes only the bits that reach the chip's largest memory.
  const uint32_t banks = std::min<uint32_t>(chip_.MaxMemory() / unit, 256);
  const auto bank = [&](uint8_t value) { return (value & (banks - 1)) * unit; };
  if ((mode & kDualBanks) && offset >= kHalfWindow) return bank(chip_.GR(0x0A)) + (offset - kHalfWindow);
  return bank(chip_.GR(0x09)) + offset;
}

bool Gd54xxWindow::Answers() const { return chip_.Awake() && (chip_.MiscOutput() & kRamEnable); }

template <typename Fn>
void Gd54xxWindow::ForEachPiece(uint32_t offset, size_t n, Fn fn) const {
  bool dual = chip_.GR(0x0B) & kDualBanks;
  size_t done = 0;
  while (done < n) {
    uint32_t at = offset + static_cast<uint32_t>(done);
    uint32_t end = dual && at < kHalfWindow ? kHalfWindow : kSize;
    size_t piece = std::min<size_t>(n - done, end - at);
    fn(Address(at), done, piece);
    done += piece;
  }
}

uint8_t Gd54xxWindow::Read(uint32_t offset) { return Answers() ? chip_.Vram().Read(Address(offset)) : 0xFF; }

void Gd54xxWindow::Write(uint32_t offset, uint8_t value) {
  if (Answers()) chip_.Vram().Write(Address(offset), value);
}

void Gd54xxWindow::ReadBlock(uint32_t offset, uint8_t* dst, size_t n) {
  if (!Answers()) return void(std::memset(dst, 0xFF, n));
  ForEachPiece(offset, n, [&](uint32_t address, size_t at, size_t len) { chip_.Vram().ReadBlock(address, dst + at, len); });
}

void Gd54xxWindow::WriteBlock(uint32_t offset, const uint8_t* src, size_t n) {
  if (!Answers()) return;
  ForEachPiece(offset, n, [&](uint32_t address, size_t at, size_t len) { chip_.Vram().WriteBlock(address, src + at, len); });
}

void Gd54xxWindow::Fill(uint32_t offset, uint8_t value, size_t n) {
  if (!Answers()) return;
  ForEachPiece(offset, n, [&](uint32_t address, size_t, size_t len) { chip_.Vram().Fill(address, value, len); });
}
