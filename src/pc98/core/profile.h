// What the stand-in machine has: EMS, display board, sound board, clock family, memory; and the
// parser for the host option --machine KEY=VALUE,...
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

enum class BoardKind : uint8_t {
  None,            // no accelerator board at all
  IdRegister,      // identification register at 0x51E1 + offset
  ControlRegister, // found by probing its control register
  WabEp,           // fixed WAB-EP port layout
  Ga98Nb,          // GA-98NBx
};

enum class SoundKind : uint8_t { None, Pc9801_86, Wss };

struct Profile {
  // LIM EMS driver on int 67h.
  bool emsPresent = true;
  uint8_t emsVersion = 0x40;      // BCD, 0x40 = 4.0, 0x32 = 3.2
  uint16_t emsFreePages = 2048;   // 16 KB pages: 32 MB

  // Accelerator board.
  BoardKind board = BoardKind::IdRegister;
  uint8_t boardOffset = 0;        // even I/O offset 0..14
  uint16_t chip = 0x5434;         // 0x5426, 0x5428, 0x5430, 0x5434
  uint8_t vramMegabytes = 4;      // 1, 2 or 4

  // Sound board. The PC-9801-86 board's YM2608 sits at 0x188, 0x288 or 0x088, its interrupt
  // jumper on IRQ 3, 10, 12 or 13. The WSS codec takes DMA channel 0, 1 or 3 and IRQ 3, 6, 10 or
  // 12, which some machines report only at port 0x881E.
  SoundKind sound = SoundKind::Pc9801_86;
  uint16_t board86Port = 0x188;
  uint8_t board86Irq = 12;
  uint8_t wssDma = 1;
  uint8_t wssIrq = 12;
  bool wssIrqAt881E = false;

  // 8 MHz clock family (bit 7 of 0000:0501) rather than 5/10 MHz.
  bool clock8Mhz = false;

  // Bytes of conventional memory left to the far heap once DOS and the program are loaded.
  uint32_t heapBytes = 560 * 1024;

  // The PC-98's own graphics display is on at start (bit 7 of 0000:054C).
  bool graphicsOn = true;
  // The analogue (16-colour) plane is present and switched on at 0xE000.
  bool analoguePlane = true;

  // The built-in LZH archivers LHE.COM, LFD.EXE and LHA.EXE answer the program search.
  bool builtinArchivers = true;

  // The SET lines of the machine's AUTOEXEC.BAT: names and values the DOS environment holds when
  // the program starts, over whatever the host's environment gave.
  std::vector<std::pair<std::string, std::string>> autoexecSet = {};
};

// Applies "key=value,key=value" to the profile. Returns an empty string, or the message for the
// first item that does not parse.
std::string ApplyProfileSettings(Profile& profile, const std::string& settings);

// One line per key with its meaning, for --help.
const char* ProfileHelpText();
