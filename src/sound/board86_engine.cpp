// WAV playback on the PC-9801-86 board: the main thread reads blocks into one buffer, the FIFO
// interrupt copies each block into the board's PCM FIFO.
#include "base/start_values.h"
#include "pc98/dos/machine_calls.h"
#include "sound/sound.h"
#include "sound/sound_engines.h"

namespace {

constexpr uint16_t kVolumePort = 0xA466, kControlPort = 0xA468, kDacPort = 0xA46A, kDataPort = 0xA46C;
// 0xA468: bit 7 play, bit 5 FIFO interrupt (and 0xA46A takes the threshold), bit 4 interrupt
// flag, bit 3 reset, bits 2-0 rate.
constexpr uint8_t kPlay = 0x80, kInterruptEnable = 0x20, kFlag = 0x10, kReset = 0x08;
constexpr uint8_t kDac16Bit = 0xB2, kDac8Bit = 0xF2, kPcmFullVolume = 0xA0, kThreshold = 0x1F;
constexpr uint16_t kMonoBlock = 14336, kStereoBlock = 28672, kSilenceBytes = 4096;
constexpr uint8_t kFormatStereo = 0x01, kFormat16Bit = 0x02;

// Shared with the interrupt: the buffer is handed over by blockReady.
uint16_t BlockSize = 0;
uint16_t BlockReady = 0;
uint8_t Format = 0;
uint16_t FullBlock = kStereoBlock;
const StartValues kBoard86Start(SoundStartValues(), BlockSize, BlockReady, Format, FullBlock);

uint8_t* Buffer() { return FarToHost(Board86.buffer); }

uint8_t RateCode(uint32_t rate) {
  switch (rate) {
    case 44100: return 0;
    case 33080: return 1;
    case 22050: return 2;
    case 16540: return 3;
    case 11025:
    case 11030: return 4;
    case 8270: return 5;
    case 5520: return 6;
    case 4130:
    case 4135: return 7;
    default: return 0;
  }
}

void ChangeControl(uint8_t clear, uint8_t set) {
  Out8(kControlPort, static_cast<uint8_t>((In8(kControlPort) & ~clear) | set));
}

void Configure(const WavFormat& format) {
  Out8(kControlPort, static_cast<uint8_t>((In8(kControlPort) & 0xF8) | RateCode(format.sampleRate)));
  Out8(kDacPort, format.bitsPerSample == 8 ? kDac8Bit : kDac16Bit);
  Out8(kVolumePort, kPcmFullVolume);
  SoundUnmaskLine(Board86.vector);
  uint8_t control = In8(kControlPort);
  Out8(kControlPort, control | kInterruptEnable);
  Out8(kDacPort, kThreshold);
  Out8(kControlPort, control);
}

// Main thread. A data chunk that ends early ends the sound with what the file held, as a short
// last block does. The interrupt takes a block size below a full block for the end unless the
// block is ready, so a short size and the ready flag are set together, with interrupts off and
// after the file is closed: an interrupt before that still finds the full size and no block, and
// plays silence. The file is closed once its last byte is read, here, since the interrupt ends
// the sound and a stop then finds nothing playing to close it for.
void ReadBlock() {
  uint16_t size = BlockSize;
  if (SoundRemaining <= 0) {
    // Nothing left to read (a data chunk of no bytes, or one that ended with a full block): a
    // block of nothing tells the interrupt the end.
    size = 0;
  } else {
    const uint32_t want = BlockSize >= SoundRemaining ? static_cast<uint32_t>(SoundRemaining) : BlockSize;
    const uint32_t got = SoundReadData(Buffer(), want);
    if (got < BlockSize) size = static_cast<uint16_t>(got);
  }
  const int32_t left = size < BlockSize ? 0 : SoundRemaining - size;
  if (left == 0) SoundCloseFile();
  DisableInterrupts();
  BlockSize = size;
  SoundRemaining = left;
  BlockReady = 1;
  EnableInterrupts();
}

// Copies the ready block into the FIFO by format; true when more is to come.
bool Feed() {
  if (BlockReady) {
    const uint8_t* p = Buffer();
    const uint16_t size = BlockSize;
    switch (Format) {
      case 0:  // 8-bit mono: signed, on both channels
        for (uint16_t i = 0; i < size; ++i) {
          uint8_t s = static_cast<uint8_t>(p[i] + 0x80);
          Out8(kDataPort, s);
          Out8(kDataPort, s);
        }
        break;
      case kFormatStereo:
        for (uint16_t i = 0; i < size; ++i) Out8(kDataPort, static_cast<uint8_t>(p[i] + 0x80));
        break;
      case kFormat16Bit:  // high byte first, on both channels
        for (uint16_t i = 0; i + 1 < size; i += 2) {
          Out8(kDataPort, p[i + 1]);
          Out8(kDataPort, p[i]);
          Out8(kDataPort, p[i + 1]);
          Out8(kDataPort, p[i]);
        }
        break;
      default:
        for (uint16_t i = 0; i + 1 < size; i += 2) {
          Out8(kDataPort, p[i + 1]);
          Out8(kDataPort, p[i]);
        }
        break;
    }
    BlockReady = 0;
    FullBlock = Format & kFormatStereo ? kStereoBlock : kMonoBlock;
    if (size >= FullBlock) return true;
  }
  for (uint16_t i = 0; i < kSilenceBytes; ++i) Out8(kDataPort, 0);
  return BlockSize >= FullBlock;
}

}  // namespace

void Board86Start(const WavFormat& format) {
  Configure(format);
  Format = static_cast<uint8_t>((format.channels != 1 ? kFormatStereo : 0) | (format.bitsPerSample != 8 ? kFormat16Bit : 0));
  BlockSize = format.channels != 1 ? kStereoBlock : kMonoBlock;
  BlockReady = 0;
  SoundRemaining = format.dataLength;
  ReadBlock();
  if (!Feed()) BlockSize = 0;
  ChangeControl(kFlag, 0);
  ChangeControl(0, kInterruptEnable);
  ChangeControl(0, kPlay);
  SoundPlaying = 1;
}

// The end comes at the interrupt after the last block went in. A block of nothing that the pump
// made ready (the data ended exactly at a block's end) is fed first, so that the last block's
// samples still in the FIFO play out behind its silence instead of being cut off by the reset.
void Board86Interrupt() {
  if (BlockSize == 0 && !BlockReady) {
    Out8(kControlPort, kReset);
    Out8(kControlPort, 0);
    SoundPlaying = 0;
  } else if (!Feed()) {
    BlockSize = 0;
  }
  if (Board86.vector & 0x10) Out8(0x08, 0x20);
  Out8(0x00, 0x20);
  ChangeControl(kFlag, 0);
}

void Board86Pump() {
  if (SoundPlaying && !BlockReady && BlockSize != 0) ReadBlock();
}

void Board86Stop() {
  Out8(kControlPort, kReset);
  Out8(kControlPort, 0);
  if (SoundPlaying) SoundCloseFile();
  SoundPlaying = 0;
}
