// Starting a WAV file on the detected board: the name test, the RIFF header, and the dispatch of
// stop and pump to the board's engine.
#include <cctype>
#include <cstring>

#include "pc98/dos/dos_file.h"
#include "pc98/dos/machine_calls.h"
#include "set/cnf_lexer.h"
#include "set/set_data.h"
#include "sound/sound.h"
#include "sound/sound_engines.h"

volatile uint16_t SoundPlaying = 0;
DosFile* SoundFile = nullptr;
int32_t SoundRemaining = 0;

namespace {

bool ReadBytes(void* to, uint32_t n) { return DosRead(to, 1, n, SoundFile) == n; }

bool ReadTag(const char* tag) {
  char got[8];
  size_t n = std::strlen(tag);
  return ReadBytes(got, static_cast<uint32_t>(n)) && std::memcmp(got, tag, n) == 0;
}

bool Read16(uint16_t& v) {
  uint8_t b[2];
  if (!ReadBytes(b, 2)) return false;
  v = static_cast<uint16_t>(b[0] | b[1] << 8);
  return true;
}

bool Read32(uint32_t& v) {
  uint8_t b[4];
  if (!ReadBytes(b, 4)) return false;
  v = b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
  return true;
}

bool Skip(uint32_t n) { return n == 0 || DosSeek(SoundFile, static_cast<long>(n), SEEK_CUR) == 0; }

// RIFF, "WAVEfmt " as the first chunk, PCM, then an optional "fact" chunk and the "data" chunk.
bool ReadHeader(WavFormat& format) {
  uint32_t riffLength, fmtLength, byteRate, dataLength;
  uint16_t tag, blockAlign;
  if (!ReadTag("RIFF") || !Read32(riffLength) || !ReadTag("WAVEfmt ")) return false;
  if (!Read32(fmtLength) || !Read16(tag) || tag != 1) return false;
  if (!Read16(format.channels) || !Read32(format.sampleRate) || !Read32(byteRate) || !Read16(blockAlign) ||
      !Read16(format.bitsPerSample))
    return false;
  // A format chunk shorter than the fields just read would send the rest of the header
  // backwards.
  if (fmtLength < 16 || !Skip(fmtLength - 16)) return false;
  char chunk[4];
  if (!ReadBytes(chunk, 4)) return false;
  if (std::memcmp(chunk, "fact", 4) == 0) {
    uint32_t factLength;
    if (!Read32(factLength) || !Skip(factLength) || !ReadBytes(chunk, 4)) return false;
  }
  if (std::memcmp(chunk, "data", 4) != 0 || !Read32(dataLength)) return false;
  // Lengths past 2 GB do not fit the count of bytes left to read; no WAV of that size plays here.
  if (dataLength > INT32_MAX) return false;
  format.dataLength = static_cast<int32_t>(dataLength);
  return true;
}

}  // namespace

bool IsWavName(const char* name) {
  size_t n = std::strlen(name);
  if (n < 4) return false;
  const char* tail = name + n - 4;
  return tail[0] == '.' && std::toupper(static_cast<unsigned char>(tail[1])) == 'W' &&
         std::toupper(static_cast<unsigned char>(tail[2])) == 'A' &&
         std::toupper(static_cast<unsigned char>(tail[3])) == 'V';
}

void SoundCloseFile() {
  if (!SoundFile) return;
  DosClose(SoundFile);
  SoundFile = nullptr;
}

uint32_t SoundReadData(uint8_t* buffer, uint32_t n) {
  return SoundFile ? static_cast<uint32_t>(DosRead(buffer, 1, n, SoundFile)) : 0;
}

void SoundUnmaskLine(uint8_t vector) {
  uint16_t maskPort = vector < 0x10 ? 0x02 : 0x0A;
  int bit = vector < 0x10 ? vector - 0x08 : vector - 0x10;
  DisableInterrupts();
  Out8(maskPort, static_cast<uint8_t>(In8(maskPort) & ~(1u << bit)));
  EnableInterrupts();
}

void WavPlay(const char* name) {
  if (SoundDevice == 0) return;
  SoundStop();
  char path[kPathBufferSize];
  if (JoinSetPath(path, CnfDirectory, name)) SoundFile = DosOpen(path, "rb");
  if (!SoundFile) {
    DosPrintf(DosStderr(), "Can't open %s%s\n", CnfDirectory, name);
    return;
  }
  WavFormat format;
  if (!ReadHeader(format)) {
    DosPuts("Bad wave file\n", DosStderr());
    SoundCloseFile();
    return;
  }
  if (SoundDevice == 1) Board86Start(format);
  else WssStart(format);
}

void SoundStop() {
  if (SoundDevice == 1) Board86Stop();
  else if (SoundDevice == 2) WssStop();
}

void SoundPump() {
  if (SoundDevice == 1) Board86Pump();
  else if (SoundDevice == 2) WssPump();
}
