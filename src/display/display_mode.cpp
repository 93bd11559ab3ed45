#include "display/display_mode.h"

#include "display/board_detect.h"
#include "display/chip_registers.h"
#include "screen/display_modes.h"
#include "display/mode_registers.h"
#include "pc98/dos/dos_file.h"
#include "pc98/dos/machine_calls.h"
#include "set/set_data.h"
#include "startup/options.h"

namespace {

constexpr uint16_t kModeFlipFlopPort = 0x6A;
constexpr uint8_t kGraphicsOn = 0x40;
constexpr uint8_t kRamEnable = 0x02;

const DisplayModeRecord* FindModeRecord(int16_t m) {
  for (const DisplayModeRecord& record : DisplayModeTable) {
    if (record.mode == static_cast<uint16_t>(m)) return &record;
  }
  return nullptr;
}

// The mode the playfield's size asks for when no /m= was given.
int16_t SizeClassMode() {
  int cls = 3;
  if (PlayfieldWidth <= 640 && PlayfieldHeight <= 480) {
    cls = 0;
  } else if (PlayfieldWidth <= 800 && PlayfieldHeight <= 600) {
    cls = 1;
  } else if (PlayfieldWidth <= 1024 && PlayfieldHeight <= 768) {
    cls = 2;
  }
  return SizeClassModes[cls] == -1 ? 0x00 : SizeClassModes[cls];
}

}  // namespace

int SelectInitialMode() {
  if (RequestedMode == -1) RequestedMode = SizeClassMode();
  const DisplayModeRecord* record = FindModeRecord(RequestedMode);
  if (!record || (VramMegabytes == 1 && record->width >= 1280)) {
    DosPuts("Bad display mode\n", DosStderr());
    return 3;
  }
  SetMode(RequestedMode);
  CurrentMode = RequestedMode;
  return 0;
}

void SetMode(int16_t m) {
  const DisplayModeRecord* record = FindModeRecord(m);
  if (!record) record = &DisplayModeTable[0];
  ScreenWidth = record->width;
  ScreenHeight = record->height;
  ProgramMode(m, MemoryClock);
  Out8(BoardPorts.miscOutWrite, static_cast<uint8_t>(In8(BoardPorts.miscOutRead) | kRamEnable));
}

int ProgramMode(int16_t m, int16_t clock) {
  ModeRegisters rows;
  if (!FindModeRegisters(m, rows)) return -1;

  Out8(BoardPorts.setupPort, 0x18);
  Out8(BoardPorts.wakeUpPort, 0x01);
  Out8(BoardPorts.setupPort, 0x08);
  // Bits 2-3 of the miscellaneous output pick one of the four pixel clocks of the sequencer row.
  Out8(BoardPorts.miscOutWrite, static_cast<uint8_t>(0xE3 | (m & 3) << 2));
  Out8(BoardPorts.inputStatus1, 0x00);
  Out8(BoardPorts.dacPixelMask, 0xFF);
  WriteHiddenDac(0x20);
  WriteSR(0x06, 0x12);
  WriteCR(0x11, 0x00);

  constexpr uint8_t kSequencerCommon[][2] = {
      {0x00, 0x02}, {0x00, 0x03}, {0x01, 0x01}, {0x02, 0x0F}, {0x04, 0x0E}, {0x06, 0x12},
      {0x08, 0x00}, {0x0F, 0x54}, {0x16, 0xF0}, {0x18, 0x02}, {0x1F, 0x1C},
  };
  for (const auto& reg : kSequencerCommon) WriteSR(reg[0], reg[1]);
  WriteSR(0x07, rows.sequencer->sr07);
  for (uint8_t i = 0; i < 4; ++i) WriteSR(static_cast<uint8_t>(0x0B + i), rows.sequencer->numerators[i]);
  for (uint8_t i = 0; i < 4; ++i) WriteSR(static_cast<uint8_t>(0x1B + i), rows.sequencer->denominators[i]);
  for (uint8_t i = 0; i < kCrtcRowLength; ++i) WriteCR(i, rows.crtc[i]);
  if (clock != kNoMemoryClock) WriteSR(0x1F, static_cast<uint8_t>(clock));

  // GR31 <- 04 resets the block-transfer engine and 00 takes it out of reset again, so that the
  // first copy's start is not the write that leaves reset, which a chip need not take as a start.
  constexpr uint8_t kGraphicsCommon[][2] = {
      {0x0B, 0x00}, {0x05, 0x40}, {0x00, 0x00}, {0x01, 0x00}, {0x02, 0x00}, {0x03, 0x00}, {0x04, 0x00},
      {0x06, 0x05}, {0x07, 0x0F}, {0x08, 0xFF}, {0x10, 0x00}, {0x11, 0xFF}, {0x31, 0x04}, {0x31, 0x00},
  };
  for (const auto& reg : kGraphicsCommon) WriteGR(reg[0], reg[1]);

  constexpr uint8_t kAttributes[][2] = {{0x10, 0x41}, {0x11, 0x00}, {0x12, 0x0F}, {0x13, 0x00}, {0x14, 0x00}};
  for (const auto& reg : kAttributes) WriteAR(reg[0], reg[1]);
  AttributePictureOn();

  WriteHiddenDac(0x20);
  Out8(BoardPorts.dacPixelMask, 0xFF);

  // CR24 bit 7: the attribute controller waits for data; one write brings it back to the index.
  if (ReadCR(0x24) & 0x80) Out8(BoardPorts.attrIndex, In8(BoardPorts.attrRead));

  // 16 KB bank units, which the window code relies on.
  WriteGR(0x0B, 0x20);
  switch (BoardFlags & kBoardMemoryBits) {
    case 2: WriteSR(0x0F, 0xB4); break;
    case 4: WriteSR(0x0F, 0xBD); break;
    default: break;
  }
  WriteSR(0x12, 0x00);  // hardware cursor off
  return 0;
}

int SwitchCrt(int16_t s) {
  switch (s) {
    case 1:
      if (In8(BoardPorts.crtSwitchStatePort) == BoardPorts.crtSwitchOnValue && BoardType() != kBoardTypeWabEp) {
        return 0;
      }
      Out8(BoardPorts.crtSwitchPort, static_cast<uint8_t>(BoardPorts.crtSwitchOnValue));
      AttributePictureOn();
      return 0;
    case 0:
      Out8(BoardPorts.crtSwitchStatePort, static_cast<uint8_t>(BoardPorts.crtSwitchOffValue));
      return 0;
    default:
      return In8(BoardPorts.crtSwitchStatePort);
  }
}

void ReleaseDisplay() {
  Pc98DisplayState& saved = RememberedPc98State;
  if (!saved.held) return;
  saved.held = false;
  if (saved.boardTaken) {
    WriteGR(0x0B, 0x01);
    // A WAB-EP always gets its RAM disabled; other boards only when it was disabled before.
    if (BoardType() == kBoardTypeWabEp || !saved.ramEnabled) {
      Out8(BoardPorts.miscOutWrite, static_cast<uint8_t>(In8(BoardPorts.miscOutRead) & ~kRamEnable));
    }
    SwitchCrt(0);
    if (BoardType() != kBoardTypeIdRegister) Out8(BoardPorts.crtSwitchStatePort, 0x00);
    saved.boardTaken = false;
  }
  if (saved.analoguePlane) Out8(kModeFlipFlopPort, 0x01);
  if (saved.graphicsOn) {
    Registers regs;
    regs.SetAh(kGraphicsOn);
    Int86(0x18, regs);
  }
}
