// What WavPlay shares with the two playback engines and with detection: the open file, the
// bytes of it still to read, each board's resources, and the engines' entries.
#pragma once

#include <cstdint>

#include "pc98/core/memory.h"

struct DosFile;

// The format chunk's fields the engines use, and the data chunk's length.
struct WavFormat {
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint16_t bitsPerSample = 0;
  int32_t dataLength = 0;
};

// The open WAV file, null when none; bytes of its data chunk not yet read.
extern DosFile* SoundFile;
extern int32_t SoundRemaining;
// Closes the WAV file if it is open.
void SoundCloseFile();
// Reads up to n bytes of the data chunk; fewer only at the file's end.
uint32_t SoundReadData(uint8_t* buffer, uint32_t n);
// Clears the interrupt controller's mask bit of the line behind a sound board's vector.
void SoundUnmaskLine(uint8_t vector);

// PC-9801-86 board.
constexpr uint32_t kBoard86BufferBytes = 28672;
struct Board86Resources {
  bool present = false;
  uint16_t opnaPort = 0;  // YM2608 address port; its data port is 2 above
  uint8_t vector = 0;
  FarPtr oldHandler;
  FarPtr buffer;
};
extern Board86Resources Board86;
void OpnaWrite(uint16_t port, uint8_t reg, uint8_t value);
void Board86Start(const WavFormat& format);
void Board86Pump();
void Board86Stop();
void Board86Interrupt();

// WSS hardware.
constexpr uint32_t kWssBufferBytes = 16384;
struct WssResources {
  uint8_t savedConfig = 0;
  uint8_t vector = 0;
  FarPtr oldHandler;
  FarPtr buffers[2];
  uint8_t dmaChannel = 1;
};
extern WssResources Wss;
void WssStart(const WavFormat& format);
void WssPump();
void WssStop();
void WssInterrupt();
