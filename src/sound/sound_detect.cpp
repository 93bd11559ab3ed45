// Finding the sound board when FKiSS starts, taking its interrupt and buffers, and giving them
// back.
#include <cstdio>

#include "pc98/dos/dos_file.h"
#include "pc98/dos/machine_calls.h"
#include "sound/sound.h"
#include "sound/sound_engines.h"
#include "startup/options.h"

uint8_t SoundDevice = 0;
Board86Resources Board86;
WssResources Wss;

namespace {

constexpr uint16_t kIdPort = 0xA460, kOpnaDelayPort = 0x5A, kIoWaitPort = 0x5F, kWssConfigPort = 0xF40,
                   kWssLinePort = 0x881E;
constexpr uint8_t kOpnaBusy = 0x80;
constexpr uint16_t kOpnaPorts[3] = {0x188, 0x288, 0x088};
constexpr uint8_t kOpnaMixer = 0x07, kOpnaProbe = 0xBF, kOpnaPortA = 0x0E, kOpnaTimerControl = 0x27,
                  kTimersStopped = 0x30;
// The board's jumper as port A's bits 7-6 read it: INT0, INT6, INT41, INT5.
constexpr uint8_t kBoard86Vectors[4] = {0x0B, 0x15, 0x12, 0x14};

void Delay(uint16_t port, int writes) {
  for (int i = 0; i < writes; ++i) Out8(port, 0);
}

void WaitOpna(uint16_t port) {
  while (In8(port) & kOpnaBusy) {
  }
}

void CantAllocate() { DosPuts("Can't alloc buffer for pcm\n", DosStderr()); }

// The first of the three places where register 7 reads back what was written.
bool OpnaFind() {
  for (uint16_t port : kOpnaPorts) {
    Out8(port, kOpnaMixer);
    Delay(kOpnaDelayPort, 4);
    Out8(static_cast<uint16_t>(port + 2), kOpnaProbe);
    Delay(kOpnaDelayPort, 4);
    if (In8(static_cast<uint16_t>(port + 2)) == kOpnaProbe) {
      Board86.opnaPort = port;
      return true;
    }
  }
  return false;
}

int Board86Detect() {
  SoundPlaying = 0;
  Board86.present = false;
  uint8_t id = In8(kIdPort) & 0xF0;
  if (id != 0x20 && id != 0x30 && id != 0x40 && id != 0x50) return 1;
  Board86.present = true;
  if (!OpnaFind()) {
    Board86.present = false;
    return 1;
  }
  OpnaWrite(Board86.opnaPort, kOpnaTimerControl, kTimersStopped);
  Board86Stop();
  Board86.buffer = FarMalloc(kBoard86BufferBytes);
  if (Board86.buffer.IsNull()) {
    CantAllocate();
    Board86.present = false;
    return 1;
  }
  Out8(Board86.opnaPort, kOpnaPortA);
  Delay(kIoWaitPort, 4);
  WaitOpna(Board86.opnaPort);
  Board86.vector = kBoard86Vectors[In8(static_cast<uint16_t>(Board86.opnaPort + 2)) >> 6];
  Board86.oldHandler = DosGetVect(Board86.vector);
  DosSetVect(Board86.vector, RegisterInterruptHandler([](Registers&) { Board86Interrupt(); }));
  return 0;
}

// The system DMA controller moves a block only inside one 64 KB bank, so a buffer that would
// straddle a bank boundary is kept aside while the next one is taken, and freed afterwards.
FarPtr AllocateDmaBuffer() {
  FarPtr spare[2];
  FarPtr buffer;
  int spares = 0;
  for (;;) {
    buffer = FarMalloc(kWssBufferBytes);
    if (buffer.IsNull()) break;
    uint32_t first = buffer.Linear(), last = first + kWssBufferBytes - 1;
    if (first >> 16 == last >> 16) break;
    if (spares == 2) {
      FarFree(buffer);
      buffer = {};
      break;
    }
    spare[spares++] = buffer;
  }
  for (int i = 0; i < spares; ++i) FarFree(spare[i]);
  return buffer;
}

int WssDetect() {
  uint8_t id = In8(kIdPort) & 0xF0;
  if (id != 0x60 && id != 0x70 && id != 0x80) return 1;
  Wss.savedConfig = In8(kWssConfigPort);
  uint8_t lineBits;
  switch (Wss.savedConfig & 0x38) {
    case 0x08: Wss.vector = 0x0B; break;
    case 0x10: Wss.vector = 0x0E; break;
    case 0x18: Wss.vector = 0x12; break;
    case 0x20: Wss.vector = 0x14; break;
    default:
      switch (In8(kWssLinePort) & 0x18) {
        case 0x00: Wss.vector = 0x0B; break;
        case 0x08: Wss.vector = 0x0E; break;
        case 0x10: Wss.vector = 0x12; break;
        default: return 1;
      }
  }
  switch (Wss.vector) {
    case 0x0B: lineBits = 0x08; break;
    case 0x0E: lineBits = 0x10; break;
    case 0x12: lineBits = 0x18; break;
    default: lineBits = 0x20; break;
  }
  if (SoundInterfaceSelect == 0 || SoundInterfaceSelect == 1 || SoundInterfaceSelect == 3) {
    Wss.dmaChannel = SoundInterfaceSelect;
  } else {
    switch (Wss.savedConfig & 0x07) {
      case 1: Wss.dmaChannel = 0; break;
      case 3: Wss.dmaChannel = 3; break;
      default: Wss.dmaChannel = 1; break;
    }
  }
  uint8_t channelBits = Wss.dmaChannel == 0 ? 1 : Wss.dmaChannel == 1 ? 2 : 3;
  Out8(kWssConfigPort, static_cast<uint8_t>((Wss.savedConfig & 0xC0) | lineBits | channelBits));
  Wss.buffers[0] = AllocateDmaBuffer();
  Wss.buffers[1] = Wss.buffers[0].IsNull() ? FarPtr{} : AllocateDmaBuffer();
  if (Wss.buffers[1].IsNull()) {
    if (!Wss.buffers[0].IsNull()) FarFree(Wss.buffers[0]);
    Wss.buffers[0] = {};
    // The board is not used after all, so it keeps the setting it came with, as after a shutdown.
    Out8(kWssConfigPort, Wss.savedConfig);
    CantAllocate();
    return 1;
  }
  Wss.oldHandler = DosGetVect(Wss.vector);
  DosSetVect(Wss.vector, RegisterInterruptHandler([](Registers&) { WssInterrupt(); }));
  return 0;
}

}  // namespace

void OpnaWrite(uint16_t port, uint8_t reg, uint8_t value) {
  WaitOpna(port);
  Out8(port, reg);
  Delay(kOpnaDelayPort, 4);
  WaitOpna(port);
  Out8(static_cast<uint16_t>(port + 2), value);
  Delay(kOpnaDelayPort, reg < 0x10 ? 4 : reg == 0x10 ? 120 : reg < 0xA0 ? 33 : 10);
}

int SoundDetect() {
  SoundDevice = 0;
  if (Board86Detect() == 0) {
    SoundDevice = 1;
    return 0;
  }
  if (WssDetect() == 0) {
    SoundDevice = 2;
    return 0;
  }
  DosPuts("PC9801-86 or WSS not detected\n", DosStdout());
  return 1;
}

void SoundShutdown() {
  if (SoundDevice == 1 && Board86.present) {
    if (SoundPlaying) Board86Stop();
    FarFree(Board86.buffer);
    Board86.buffer = {};
    DosSetVect(Board86.vector, Board86.oldHandler);
  } else if (SoundDevice == 2) {
    SoundStop();
    FarFree(Wss.buffers[0]);
    FarFree(Wss.buffers[1]);
    Wss.buffers[0] = Wss.buffers[1] = {};
    Out8(kWssConfigPort, Wss.savedConfig);
    DosSetVect(Wss.vector, Wss.oldHandler);
  }
  SoundDevice = 0;
  Board86.present = false;
}
