// Indexed register access of the CL-GD54xx through the ports found by detection, and the wake-up
// sequence that detection and the mode set share.
#pragma once

#include <cstdint>

void WriteSR(uint8_t index, uint8_t value);
uint8_t ReadSR(uint8_t index);
void WriteCR(uint8_t index, uint8_t value);
uint8_t ReadCR(uint8_t index);
void WriteGR(uint8_t index, uint8_t value);
uint8_t ReadGR(uint8_t index);
// The attribute controller takes index and value on the same port.
void WriteAR(uint8_t index, uint8_t value);

// Setup port, wake-up port, miscellaneous output 0xE3, input status, extension unlock (SR06, SR17)
// and CRTC unlock (CR11).
void WakeChip();
// Four reads of the pixel mask open the hidden DAC register, which the next write reaches.
void WriteHiddenDac(uint8_t value);
// Input status read, attribute index 0x20 (picture on), input status read.
void AttributePictureOn();
