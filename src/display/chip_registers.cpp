#include "display/chip_registers.h"

#include "display/board_detect.h"
#include "pc98/dos/machine_calls.h"

namespace {

void WriteIndexed(uint16_t indexPort, uint16_t dataPort, uint8_t index, uint8_t value) {
  Out8(indexPort, index);
  Out8(dataPort, value);
}

uint8_t ReadIndexed(uint16_t indexPort, uint16_t dataPort, uint8_t index) {
  Out8(indexPort, index);
  return In8(dataPort);
}

}  // namespace

void WriteSR(uint8_t index, uint8_t value) {
  WriteIndexed(BoardPorts.seqIndex, BoardPorts.seqData, index, value);
}
uint8_t ReadSR(uint8_t index) { return ReadIndexed(BoardPorts.seqIndex, BoardPorts.seqData, index); }
void WriteCR(uint8_t index, uint8_t value) {
  WriteIndexed(BoardPorts.crtcIndex, BoardPorts.crtcData, index, value);
}
uint8_t ReadCR(uint8_t index) { return ReadIndexed(BoardPorts.crtcIndex, BoardPorts.crtcData, index); }
void WriteGR(uint8_t index, uint8_t value) {
  WriteIndexed(BoardPorts.gcIndex, BoardPorts.gcData, index, value);
}
uint8_t ReadGR(uint8_t index) { return ReadIndexed(BoardPorts.gcIndex, BoardPorts.gcData, index); }
void WriteAR(uint8_t index, uint8_t value) {
  WriteIndexed(BoardPorts.attrIndex, BoardPorts.attrIndex, index, value);
}

void WakeChip() {
  Out8(BoardPorts.setupPort, 0x18);
  Out8(BoardPorts.wakeUpPort, 0x01);
  Out8(BoardPorts.setupPort, 0x08);
  Out8(BoardPorts.miscOutWrite, 0xE3);
  Out8(BoardPorts.inputStatus1, 0x00);
  WriteSR(0x06, 0x12);
  WriteSR(0x17, 0x30);
  WriteCR(0x11, 0x00);
}

void WriteHiddenDac(uint8_t value) {
  for (int i = 0; i < 4; ++i) In8(BoardPorts.dacPixelMask);
  Out8(BoardPorts.dacPixelMask, value);
}

void AttributePictureOn() {
  In8(BoardPorts.inputStatus1);
  Out8(BoardPorts.attrIndex, 0x20);
  In8(BoardPorts.inputStatus1);
}
