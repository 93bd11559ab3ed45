// The sound entries before the boards are driven: no board is ever found, so nothing plays and
// FKiSS SOUND actions fall to the external player. The sound engine fills these functions in.
#include <cctype>
#include <cstring>

#include "sound/sound.h"

uint8_t SoundDevice = 0;
volatile uint16_t SoundPlaying = 0;

int SoundDetect() { return 1; }
void SoundShutdown() {}

bool IsWavName(const char* name) {
  size_t n = std::strlen(name);
  if (n < 4) return false;
  const char* tail = name + n - 4;
  return tail[0] == '.' && std::toupper(static_cast<unsigned char>(tail[1])) == 'W' &&
         std::toupper(static_cast<unsigned char>(tail[2])) == 'A' &&
         std::toupper(static_cast<unsigned char>(tail[3])) == 'V';
}

void WavPlay(const char*) {}
void SoundStop() {}
void SoundPump() {}
