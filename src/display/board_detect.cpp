#include "display/board_detect.h"

#include <cstring>

#include "display/chip_registers.h"
#include "display/display_mode.h"
#include "display/vram_window.h"
#include "pc98/dos/dos_file.h"
#include "pc98/dos/machine_calls.h"
#include "pc98/machine/machine.h"
#include "ems/work_buffers.h"
#include "startup/options.h"

const BoardPortSet kDefaultBoardPorts = {
    0x40E1, 0x40E1, 0x7B,   0x7A,   0x54E0, 0x55E0, 0x44E0, 0x45E0, 0x4EE0, 0x4FE0,
    0x48E0, 0x49E0, 0x46E0, 0x46E8, 0x42E0, 0x42E0, 0x40E0, 0x41E0, 0x5AE0, 0x4CE0,
};
const BoardPortSet kWabEpBoardPorts = {
    0x0F5C, 0x0F5D, 0x7B,   0x7A,   0x0F54, 0x0F55, 0x0F44, 0x0F45, 0x0F4E, 0x0F4F,
    0x0F48, 0x0F49, 0x0F46, 0x46E8, 0x0F42, 0x0D02, 0x0F40, 0x0F41, 0x0F5A, 0x0F4C,
};

BoardPortSet BoardPorts = kDefaultBoardPorts;
uint16_t BoardFlags;
uint16_t VramMegabytes = 1;
uint16_t BankMask = 63;
int16_t BoardIoOffset = -1;
bool BoardFound;
Pc98DisplayState RememberedPc98State;

namespace {

// PC-98 ports and BIOS services that detection uses.
constexpr uint16_t kModeFlipFlopPort = 0x6A;  // 0x00 = 8-colour mode, 0x01 = 16-colour mode
constexpr uint16_t kGdcStatusPort = 0xA0;
constexpr uint8_t kGdcVsyncBit = 0x20;
constexpr uint8_t kGraphicsOff = 0x41;

// Identification-register boards. Offset 8 is never tried: it would put the board's ports on
// those of a board at offset 0.
constexpr uint16_t kBoardOffsets[] = {0, 2, 4, 6, 10, 12, 14};
constexpr uint16_t kIdRegisterPort = 0x51E1;
constexpr uint16_t kIdEnablePort = 0x42E1;
constexpr uint16_t kIdLockPort = 0x57E1;
constexpr uint8_t kIdRegisterValue = 0xC2;
constexpr uint8_t kIdMiscOutValue = 0xEF;
constexpr int kControlProbes = 128;

// /board=E: a WAB-EP with 1 MB, taken without a search.
constexpr uint16_t kWabEpGiven = kBoardTypeWabEp << kBoardTypeShift | 1;

constexpr char kSignature[] = "WAB_CHECK_ID";
constexpr size_t kSignatureBytes = 12;

void AddOffset(uint16_t o) {
  uint16_t* ports[] = {
      &BoardPorts.crtSwitchPort, &BoardPorts.crtSwitchStatePort, &BoardPorts.crtcIndex,
      &BoardPorts.crtcData,      &BoardPorts.seqIndex,           &BoardPorts.seqData,
      &BoardPorts.gcIndex,       &BoardPorts.gcData,             &BoardPorts.dacWriteIndex,
      &BoardPorts.dacData,       &BoardPorts.dacPixelMask,       &BoardPorts.miscOutWrite,
      &BoardPorts.wakeUpPort,    &BoardPorts.attrIndex,          &BoardPorts.attrRead,
      &BoardPorts.inputStatus1,  &BoardPorts.miscOutRead,
  };
  for (uint16_t* port : ports) *port = static_cast<uint16_t>(*port + o);
}

void TakeOffset(uint16_t o) {
  AddOffset(o);
  BoardIoOffset = static_cast<int16_t>(o);
  BoardFound = true;
}

bool FindByIdRegister() {
  for (uint16_t o : kBoardOffsets) {
    if (In8(kIdRegisterPort + o) != kIdRegisterValue) continue;
    Out8(kIdEnablePort + o, 0x08);
    if (In8(kIdRegisterPort + o) == kIdRegisterValue) {
      Out8(kIdLockPort + o, static_cast<uint8_t>(In8(kIdLockPort + o) & 0x7F));
    }
    // The miscellaneous output is read at the offset under test, so that a board at any offset
    // can pass, not only one at offset 0.
    if (In8(kDefaultBoardPorts.miscOutRead + o) != kIdMiscOutValue) continue;
    TakeOffset(o);
    BoardPorts.crtSwitchOnValue = 0xFB;
    BoardPorts.crtSwitchOffValue = 0xFA;
    if ((BoardFlags & 0xFF) == 0) BoardFlags = kBoardTypeIdRegister << kBoardTypeShift;
    return true;
  }
  return false;
}

bool FindByControlRegister() {
  for (uint16_t o : kBoardOffsets) {
    uint16_t port = static_cast<uint16_t>(BoardPorts.crtSwitchPort + o);
    for (int i = 0; i < kControlProbes; ++i) {
      uint8_t kept = In8(port);
      Out8(port, static_cast<uint8_t>(BoardPorts.crtSwitchOffValue));
      if (In8(port) != static_cast<uint8_t>(BoardPorts.crtSwitchOffValue)) continue;
      TakeOffset(o);
      Out8(BoardPorts.crtSwitchPort, kept);
      return true;
    }
  }
  return false;
}

// Writes the signature into the window (whose bank the caller chose) and reads it back; the bytes
// that were there are put back whenever the memory kept the signature.
bool SignatureHolds() {
  uint8_t kept[kSignatureBytes];
  uint8_t back[kSignatureBytes];
  FarRead(WindowAt(0), kept, kSignatureBytes);
  FarWrite(WindowAt(0), kSignature, kSignatureBytes);
  FarRead(WindowAt(0), back, kSignatureBytes);
  bool holds = std::memcmp(back, kSignature, kSignatureBytes) == 0;
  if (holds) FarWrite(WindowAt(0), kept, kSignatureBytes);
  return holds;
}

struct ChipName {
  uint8_t id;
  const char* suffix;
  uint16_t code;
};
constexpr ChipName kChips[] = {{0x90, "26 ", 1}, {0x98, "28 ", 2}, {0xA0, "30 ", 3}, {0xA8, "34 ", 5}};
constexpr uint16_t kChipCode5434 = 5;
constexpr uint16_t kChipCodeAbove5434 = 0xF;

// Prints the chip's suffix after "Chip=CL-GD54" and gives its code.
uint16_t IdentifyChip(uint8_t id) {
  DosPuts("Chip=CL-GD54", DosStdout());
  if (id == 0xFC) return 0;
  for (const ChipName& chip : kChips) {
    if (chip.id == id) {
      DosPuts(chip.suffix, DosStdout());
      return chip.code;
    }
  }
  if (id > 0xA8) DosPuts("34upper? ", DosStdout());
  DosPuts("???? ", DosStdout());
  return id > 0xA8 ? kChipCodeAbove5434 : 0;
}

}  // namespace

uint16_t BoardType() { return BoardFlags >> kBoardTypeShift; }

void WaitVsync(int n) {
  for (int i = 0; i < n; ++i) {
    while (In8(kGdcStatusPort) & kGdcVsyncBit) {
    }
    while (!(In8(kGdcStatusPort) & kGdcVsyncBit)) {
    }
  }
}

int SetupWabEp() {
  uint16_t on = BoardPorts.crtSwitchOnValue, off = BoardPorts.crtSwitchOffValue;
  BoardPorts = kWabEpBoardPorts;
  // Only the port numbers change: /board=I has chosen its own switch values.
  BoardPorts.crtSwitchOnValue = on;
  BoardPorts.crtSwitchOffValue = off;
  WakeChip();
  Out8(BoardPorts.dacPixelMask, 0xFF);
  WriteHiddenDac(0x20);
  if ((ReadCR(0x27) & 0xFC) == 0xFC) return kBoardNotFound;
  BoardFound = true;
  BoardIoOffset = -1;
  if (BoardFlags == 0) {
    DosPuts("WAB-EP \n", DosStdout());
    BoardFlags = kBoardTypeWabEp << kBoardTypeShift;
  }
  return kBoardFound;
}

int FindBoard() {
  if (BoardFound) return kBoardFound;
  if (BoardType() == kBoardTypeWabEp) {
    SetupWabEp();
    BoardFlags = kWabEpGiven;
    return kBoardFound;
  }
  if (FindByIdRegister() || FindByControlRegister()) return kBoardFound;
  if ((BoardFlags & 0xFF) != 0) return kBoardNotFound;
  return SetupWabEp();
}

uint16_t DetectChip() {
  uint8_t keptSwitch = In8(BoardPorts.crtSwitchPort);
  if (BoardPorts.crtSwitchPort == BoardPorts.crtSwitchStatePort) Out8(BoardPorts.crtSwitchPort, 0x7A);
  ProgramMode(0x00, MemoryClock);
  SetBank(0);
  WakeChip();

  uint16_t code = IdentifyChip(static_cast<uint8_t>(ReadCR(0x27) & 0xFC));

  // With 16 KB banks, bank 0xFF is the last 16 KB below 4 MB and bank 0x7F the last below 2 MB.
  WriteGR(0x0B, 0x20);
  WriteGR(0x09, 0xFF);
  WriteSR(0x0F, code < kChipCode5434 ? 0xB4 : 0xBD);
  WaitVsync(2);
  uint16_t memory;
  if (SignatureHolds() && code >= kChipCode5434) {
    memory = 4;
  } else {
    WriteGR(0x09, 0x7F);
    WaitVsync(2);
    memory = SignatureHolds() ? 2 : 1;
  }
  DosPrintf(DosStdout(), "VRAM %dMB\n", memory);

  Out8(BoardPorts.crtSwitchPort, keptSwitch);
  return static_cast<uint16_t>(memory | code << kBoardChipShift);
}

int DetectBoard(uint16_t option) {
  FarPtr planeByte = WindowAt(0);
  uint8_t old = PeekB(planeByte);
  PokeB(planeByte, static_cast<uint8_t>(~old));
  if (PeekB(planeByte) == static_cast<uint8_t>(~old)) {
    RememberedPc98State.analoguePlane = true;
    PokeB(planeByte, old);
  }
  Out8(kModeFlipFlopPort, 0x00);
  RememberedPc98State.held = true;

  if ((option & 0xE0) == 0x60) {
    BoardPorts.crtSwitchOnValue = 0xB3;
    BoardPorts.crtSwitchOffValue = 0xB2;
    BoardFlags = kBoardTypeGa98Nb << kBoardTypeShift;
  }
  // /board=1, 2 and 4 give the memory size in bits 2-4 of the option: 1, 2 and 3.
  constexpr uint16_t kGivenMemory[8] = {0, 1, 2, 4, 0, 0, 0, 0};
  BoardFlags |= kGivenMemory[(option & 0x1C) >> 2];
  if ((option & 0xE0) == 0x20) BoardFlags = kWabEpGiven;

  if (FindBoard() == kBoardNotFound) return kBoardNotFound;

  uint8_t misc = In8(BoardPorts.miscOutRead);
  RememberedPc98State.ramEnabled = misc & 0x02;
  Out8(BoardPorts.miscOutWrite, static_cast<uint8_t>(misc | 0x02));
  RememberedPc98State.boardTaken = true;

  RememberedPc98State.graphicsOn = PeekB(FarPtr::FromLinear(kGraphicsStateByte)) & 0x80;
  Registers regs;
  regs.SetAh(kGraphicsOff);
  Int86(0x18, regs);

  if ((BoardFlags & kBoardMemoryBits) == 0) BoardFlags |= DetectChip();
  return kBoardFound;
}

int InitDisplay() {
  WorkBufferCount = 0;
  if (WorkBuffersAcquire() != 0) return kDisplayNoWorkBuffer;
  // Every way out of the program, normal or not, gives the display back; ReleaseDisplay does
  // nothing once it has run.
  DosAtExit(ReleaseDisplay);
  if (DetectBoard(BoardTypeSelect) == kBoardNotFound) {
    DosPuts("\aError : May be no CL-GD54xx\n", DosStderr());
    return kDisplayNoBoard;
  }
  if (BoardFlags & 0x04) {
    VramMegabytes = 4, BankMask = 255;
  } else if (BoardFlags & 0x02) {
    VramMegabytes = 2, BankMask = 127;
  } else {
    VramMegabytes = 1, BankMask = 63;
  }
  return kDisplayReady;
}
