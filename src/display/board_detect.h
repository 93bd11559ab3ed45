// Finding the accelerator board: its port layout, its chip and display memory, and what detection
// changed on the PC-98 so that the display can be given back at exit.
#pragma once

#include <cstdint>

// What InitDisplay answers: the board is ready; there was no work buffer (the pool printed its
// message); there is no board or chip, after "\aError : May be no CL-GD54xx\n".
constexpr int kDisplayReady = 0, kDisplayNoWorkBuffer = 1, kDisplayNoBoard = 2;
// Detection at start-up: kDisplayReady, kDisplayNoWorkBuffer or kDisplayNoBoard.
int InitDisplay();
// What the board searches answer.
constexpr int kBoardFound = 0, kBoardNotFound = -1;
// option is BoardTypeSelect. kBoardFound or kBoardNotFound, as FindBoard and SetupWabEp answer.
int DetectBoard(uint16_t option);
int FindBoard();
int SetupWabEp();
// The BoardFlags bits found: memory in bits 0-3, chip code in bits 8-11.
uint16_t DetectChip();
// Waits for n vertical retraces of the PC-98's graphics display controller.
void WaitVsync(int n);

// Port numbers of the board (VGA names in the comments) and the two values of its monitor switch.
struct BoardPortSet {
  uint16_t crtSwitchPort;       // board control register, written to show the accelerator
  uint16_t crtSwitchStatePort;  // read for the switch state, written to show the PC-98
  uint16_t crtSwitchOnValue;
  uint16_t crtSwitchOffValue;
  uint16_t crtcIndex;           // 3D4
  uint16_t crtcData;            // 3D5
  uint16_t seqIndex;            // 3C4
  uint16_t seqData;             // 3C5
  uint16_t gcIndex;             // 3CE
  uint16_t gcData;              // 3CF
  uint16_t dacWriteIndex;       // 3C8
  uint16_t dacData;             // 3C9
  uint16_t dacPixelMask;        // 3C6
  uint16_t setupPort;           // 46E8, never moved by the board offset
  uint16_t miscOutWrite;        // 3C2
  uint16_t wakeUpPort;          // 102
  uint16_t attrIndex;           // 3C0
  uint16_t attrRead;            // 3C1
  uint16_t inputStatus1;        // 3DA
  uint16_t miscOutRead;         // 3CC
};

// The layout searched for (before any offset is added) and the fixed layout of the WAB-EP.
extern const BoardPortSet kDefaultBoardPorts;
extern const BoardPortSet kWabEpBoardPorts;

extern BoardPortSet BoardPorts;

// Bits 0-3 memory (1, 2, 4 MB), 8-11 chip, 12-15 board type.
extern uint16_t BoardFlags;
constexpr uint16_t kBoardMemoryBits = 0x000F;
constexpr uint16_t kBoardChipShift = 8;
constexpr uint16_t kBoardTypeShift = 12;
constexpr uint16_t kBoardTypeWabEp = 1;
constexpr uint16_t kBoardTypeGa98Nb = 2;
constexpr uint16_t kBoardTypeIdRegister = 4;
// Bits 12-15 of BoardFlags.
uint16_t BoardType();

extern uint16_t VramMegabytes;  // 1, 2 or 4
extern uint16_t BankMask;       // 63, 127 or 255: the 16 KB banks that exist
extern int16_t BoardIoOffset;   // even offset 0-14, -1 for the WAB-EP layout
extern bool BoardFound;

// What detection changed on the PC-98 and the board, for ReleaseDisplay.
struct Pc98DisplayState {
  bool held;           // detection changed the machine and nothing has been given back yet
  bool boardTaken;     // a board was found and its RAM enabled
  bool analoguePlane;  // the 16-colour plane answered at segment 0xE000
  bool ramEnabled;     // bit 1 of the board's miscellaneous output was already set
  bool graphicsOn;     // the PC-98's graphics display was on (bit 7 of 0000:054C)
};
extern Pc98DisplayState RememberedPc98State;
