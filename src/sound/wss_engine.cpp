// WAV playback on WSS hardware: the main thread fills two buffers, the system DMA controller
// moves one block at a time to the codec, and the codec's interrupt chains the next.
#include <cstring>

#include "base/start_values.h"
#include "pc98/dos/machine_calls.h"
#include "sound/sound.h"
#include "sound/sound_engines.h"

namespace {

constexpr uint16_t kIndexPort = 0xF44, kDataPort = 0xF45, kStatusPort = 0xF46;
constexpr uint8_t kModeChange = 0x40, kInit = 0x80, kTransferHold = 0x20;
constexpr uint8_t kModeId = 12, kFeature1 = 16, kFeature2 = 17, kInterface = 9, kUpperCount = 14, kLowerCount = 15,
                  kFormat = 8, kLeftOutput = 6, kRightOutput = 7, kPinControl = 10;
// 8237 on the PC-98's ports.
constexpr uint16_t kDmaStatus = 0x11, kDmaSingleMask = 0x15, kDmaMode = 0x17, kDmaFlipFlop = 0x19;
constexpr uint16_t kDmaBank[4] = {0x27, 0x21, 0x23, 0x25};
constexpr uint16_t kDmaAddress[4] = {0x01, 0x05, 0x09, 0x0D};

// Shared with the interrupt, which runs with interrupts disabled; the main thread only adds to
// Filled.
uint8_t Filled = 0;
uint8_t DmaIndex = 0;
uint8_t FillIndex = 0;
uint8_t SampleWidth = 8;
WavFormat Playing;
const StartValues kWssStart(SoundStartValues(), Filled, DmaIndex, FillIndex, SampleWidth, Playing);

struct RateRow {
  int32_t atLeast;
  uint8_t code;
};
constexpr RateRow kRates[] = {{46051, 0x0C}, {40951, 0x0B}, {35439, 0x09}, {32539, 0x0D}, {29711, 0x06},
                              {24736, 0x04}, {20476, 0x07}, {17451, 0x05}, {13514, 0x02}, {10314, 0x03},
                              {8081, 0x0E},  {7311, 0x00},  {6066, 0x0F}};

uint8_t RateCode(uint32_t rate) {
  for (const RateRow& row : kRates)
    if (static_cast<int32_t>(rate) >= row.atLeast) return row.code;
  return 0x01;
}

void WssWrite(uint8_t index, uint8_t value) {
  Out8(kIndexPort, index);
  Out8(kDataPort, value);
}

void Configure() {
  SampleWidth = static_cast<uint8_t>(Playing.bitsPerSample);
  WssWrite(kModeId, 0xC0);
  WssWrite(kFeature1, 0x80);
  WssWrite(kFeature2, 0x00);
  WssWrite(kInterface | kModeChange, 0x05);
  uint16_t count = 0x3FFF;
  if (Playing.channels == 2) count >>= 1;
  if (Playing.bitsPerSample == 16) count >>= 1;
  WssWrite(kUpperCount, static_cast<uint8_t>(count >> 8));
  WssWrite(kLowerCount, static_cast<uint8_t>(count));
  uint8_t format = static_cast<uint8_t>((Playing.channels == 2 ? 0x10 : 0) | (Playing.bitsPerSample == 16 ? 0x40 : 0) |
                                        RateCode(Playing.sampleRate));
  WssWrite(kFormat | kModeChange, format);
  while (In8(kIndexPort) & kInit) {
  }
  Out8(kStatusPort, 0);
  SoundUnmaskLine(Wss.vector);
  WssWrite(kLeftOutput, 7);
  WssWrite(kRightOutput, 7);
  WssWrite(kPinControl, 0x02);
  Out8(kIndexPort, kTransferHold);
}

void StartBlock() {
  const uint8_t ch = Wss.dmaChannel;
  Out8(kDmaSingleMask, static_cast<uint8_t>(ch + 4));
  Out8(kDmaMode, static_cast<uint8_t>(ch + 0x48));
  uint32_t linear = Wss.buffers[DmaIndex].Linear();
  Out8(kDmaBank[ch], static_cast<uint8_t>(linear >> 16 & 0x0F));
  Out8(kDmaFlipFlop, 0);
  Out8(kDmaAddress[ch], static_cast<uint8_t>(linear));
  Out8(kDmaAddress[ch], static_cast<uint8_t>(linear >> 8));
  Out8(static_cast<uint16_t>(kDmaAddress[ch] + 2), 0x00);
  Out8(static_cast<uint16_t>(kDmaAddress[ch] + 2), 0x40);
  Out8(kDmaSingleMask, ch);
  DmaIndex ^= 1;
}

// Main thread. A data chunk that ends early is played with what the file held, padded with
// silence, as the last block is. The file is closed as soon as its last byte is read, so that the
// interrupt that ends the sound has no file to close: DOS is not to be called at interrupt time.
// The interrupt may come during a read and find the DMA with nothing to play next, leaving filled
// at 0; so the count goes up together with the check that the DMA stands still, with interrupts
// off, and a buffer that is the only one filled is started at once.
void Fill() {
  while (Filled < 2 && SoundRemaining > 0) {
    uint8_t* buffer = FarToHost(Wss.buffers[FillIndex]);
    uint32_t want = SoundRemaining <= static_cast<int32_t>(kWssBufferBytes) ? static_cast<uint32_t>(SoundRemaining)
                                                                            : kWssBufferBytes;
    uint32_t got = SoundReadData(buffer, want);
    int32_t left = got < want ? 0 : SoundRemaining - static_cast<int32_t>(want);
    if (left == 0) {
      SoundCloseFile();
      std::memset(buffer + got, SampleWidth == 8 ? 0x80 : 0x00, kWssBufferBytes - got);
    }
    FillIndex ^= 1;
    DisableInterrupts();
    SoundRemaining = left;
    if (++Filled == 1) StartBlock();
    EnableInterrupts();
  }
}

}  // namespace

void WssStart(const WavFormat& format) {
  Playing = format;
  Configure();
  SoundRemaining = format.dataLength;
  Filled = 0;
  FillIndex = 0;
  DmaIndex = 0;
  SoundPlaying = 1;
  Fill();
  // Nothing filled (a data chunk of no bytes) starts nothing: the buffers hold no sound.
  if (Filled == 0) {
    WssStop();
    return;
  }
  if (!(In8(kDmaStatus) & (0x10 << Wss.dmaChannel))) {
    DmaIndex = 0;
    Configure();
    StartBlock();
  }
}

void WssInterrupt() {
  DisableInterrupts();
  if (Filled == 2) {
    StartBlock();
    --Filled;
  } else {
    Filled = 0;
    if (SoundRemaining == 0) WssStop();
  }
  Out8(kStatusPort, 0);
  if (Wss.vector & 0x10) {
    Out8(0x08, 0x20);
    Out8(0x08, 0x0B);
    Out8(0x5F, 0);
    if (In8(0x08) == 0) Out8(0x00, 0x20);
  } else {
    Out8(0x00, 0x20);
  }
  EnableInterrupts();
}

void WssPump() {
  if (SoundPlaying && Filled != 2 && SoundRemaining > 0) Fill();
}

void WssStop() {
  DisableInterrupts();
  WssWrite(kPinControl, 0);
  Out8(kDmaSingleMask, static_cast<uint8_t>(Wss.dmaChannel + 4));
  WssWrite(kInterface | kModeChange, 0);
  Out8(kIndexPort, 0);
  Out8(kStatusPort, 0);
  EnableInterrupts();
  if (SoundPlaying) SoundCloseFile();
  SoundPlaying = 0;
}
