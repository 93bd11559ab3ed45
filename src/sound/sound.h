// The sound entries FKiSS and the viewer call: finding the sound board when FKiSS starts, playing
// one WAV file at a time beside the viewer, and giving the board back.
#pragma once

#include <cstdint>

// 0 none, 1 PC-9801-86, 2 WSS; set by SoundDetect.
extern uint8_t SoundDevice;
// 1 from a successful WavPlay until the data ran out or SoundStop.
extern volatile uint16_t SoundPlaying;

// Finds the board, takes its interrupt and buffers: 0 when a board was found.
int SoundDetect();
// Gives back what SoundDetect took; nothing when no board was found.
void SoundShutdown();

// True when the name ends in ".WAV", in any case.
bool IsWavName(const char* name);
// Starts playing the file and returns at once; the sound that plays stops first.
void WavPlay(const char* name);
// Stops the sound that plays and closes its file.
void SoundStop();
// Refills the board's buffers from the file when they have room; cheap when nothing plays.
void SoundPump();

// Puts every global of the subsystem back to its start value, for a new run in the same process.
void ResetSoundGlobals();
// Where the subsystem's files keep their globals' start values (base/start_values.h).
class StartValueList;
StartValueList& SoundStartValues();
