#include "pc98/video/gd54xx/accelerator_board.h"

#include <cstdio>

namespace {

constexpr uint16_t kChipBase = 0x40E0, kChipStride = 0x100, kControlBase = 0x40E1;
constexpr uint16_t kIdRegisterBase = 0x51E1, kIdEnableBase = 0x42E1, kIdLockBase = 0x57E1;
constexpr uint16_t kDefaultMiscRead = 0x4CE0;
constexpr uint16_t kWabEpChipBase = 0x0F40, kWabEpControl = 0x0F5C, kWabEpControlState = 0x0F5D;
constexpr uint16_t kSetupPort = 0x46E8, kWabEpWakePort = 0x0D02;

constexpr uint8_t kIdentification = 0xC2;

// Control register, the monitor switch: bit 0 set shows the board's picture (0x7B, 0xFB), clear
// the PC-98's (0x7A, 0xFA, 0x00). The GA-98NBx decodes the whole byte and shows its picture only
// for its own value 0xB3, which is why the program must be told about that board.
constexpr uint8_t kShowBoard = 0x01;
constexpr uint8_t kGaShowBoard = 0xB3;

// Setup port 46E8: bit 3 enables the chip, bit 4 opens setup mode, in which the wake-up port
// (POS 102) takes writes; bit 0 of that port wakes the chip.
constexpr uint8_t kSetupEnable = 0x08, kSetupMode = 0x10, kWakeBit = 0x01;

// The identification board's lock register comes up with bit 7 set; the search clears it.
constexpr uint8_t kIdLockAtPowerOn = 0x80;

uint8_t ControlAtPowerOn(BoardKind kind) {
  switch (kind) {
    case BoardKind::IdRegister: return 0xFA;
    case BoardKind::Ga98Nb: return 0xB2;
    default: return 0x7A;
  }
}

}  // namespace

AcceleratorBoard::AcceleratorBoard(const Profile& profile, const Clock& clock)
    : kind_(profile.board),
      offset_(profile.boardOffset),
      chip_(profile.chip, profile.vramMegabytes, clock),
      control_(ControlAtPowerOn(profile.board)),
      idLock_(kIdLockAtPowerOn) {
  // The WAB-EP's chip sleeps until the program wakes it through the setup and wake-up ports.
  if (kind_ == BoardKind::WabEp) chip_.SetAwake(false);
}

void AcceleratorBoard::Install(PortBus& ports) {
  if (kind_ == BoardKind::WabEp) {
    ports.MapRange(kWabEpChipBase, Gd54xx::kPortCount, &chip_);
    ports.Map(kWabEpControl, this, kControl);
    ports.Map(kWabEpControlState, this, kControlState);
    ports.Map(kSetupPort, this, kSetup);
    ports.Map(kWabEpWakePort, this, kWake);
    return;
  }
  for (uint16_t k = 0; k < Gd54xx::kPortCount; ++k)
    ports.Map(static_cast<uint16_t>(kChipBase + offset_ + k * kChipStride), &chip_, k);
  ports.Map(kControlBase + offset_, this, kControl);
  if (kind_ != BoardKind::IdRegister) return;
  ports.Map(kIdRegisterBase + offset_, this, kIdRegister);
  ports.Map(kIdEnableBase + offset_, this, kIdEnable);
  ports.Map(kIdLockBase + offset_, this, kIdLock);
  // The search reads the miscellaneous output at its default port whatever offset it is trying.
  // This board's decoder for that read-only register ignores the offset jumpers, so the register
  // answers at the default port as well as at its own, and a board set to any offset is found by
  // its identification register.
  if (offset_ != 0) ports.Map(kDefaultMiscRead, this, kMiscMirror);
}

bool AcceleratorBoard::ShowsBoard() const {
  return kind_ == BoardKind::Ga98Nb ? control_ == kGaShowBoard : (control_ & kShowBoard) != 0;
}

void AcceleratorBoard::Unexpected(const char* what, uint16_t offset, int value) {
  char text[64];
  if (value < 0) std::snprintf(text, sizeof text, "%s at board port %u", what, offset);
  else std::snprintf(text, sizeof text, "%s at board port %u: %02X", what, offset, value);
  log_.Unexpected(text);
}

uint8_t AcceleratorBoard::In(uint16_t offset) {
  switch (offset) {
    case kControl:
    case kControlState: return control_;
    case kIdRegister: return kIdentification;
    case kIdEnable: return idEnable_;
    case kIdLock: return idLock_;
    case kMiscMirror: return chip_.In(Gd54xx::kMiscRead);
    case kSetup: return setup_;
    case kWake: return wake_;
    default:
      Unexpected("read", offset);
      return 0xFF;
  }
}

void AcceleratorBoard::Out(uint16_t offset, uint8_t value) {
  switch (offset) {
    // The WAB-EP has one control register behind both of its ports.
    case kControl:
    case kControlState: control_ = value; return;
    case kIdEnable: idEnable_ = value; return;
    case kIdLock: idLock_ = value; return;
    case kSetup:
      setup_ = value;
      return UpdateAwake();
    case kWake:
      if (setup_ & kSetupMode) wake_ = value;
      return UpdateAwake();
    default: return Unexpected("write", offset, value);
  }
}

void AcceleratorBoard::UpdateAwake() { chip_.SetAwake((setup_ & kSetupEnable) && (wake_ & kWakeBit)); }
