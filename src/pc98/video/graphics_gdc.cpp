#include "pc98/video/graphics_gdc.h"

#include "pc98/core/memory.h"

namespace {

constexpr uint8_t kFifoEmpty = 0x04;
// The PC-98's 24.8 kHz display: 56.4 frames a second, about a millisecond of vertical sync.
constexpr uint32_t kFrameMicros = 17730, kVsyncMicros = 1000;
constexpr uint8_t kGraphicsOnBit = 0x80;

}  // namespace

GraphicsGdc::GraphicsGdc(const Clock& clock, Memory& memory)
    : vsync_(clock, kFrameMicros, kVsyncMicros), memory_(memory) {}

uint8_t GraphicsGdc::In(uint16_t) { return kFifoEmpty | (vsync_.InRetrace() ? kVsync : 0); }

// The program never commands the GDC; its parameters would go nowhere.
void GraphicsGdc::Out(uint16_t, uint8_t) { log_.Unexpected("GDC parameter write"); }

void GraphicsGdc::DisplayOn(Registers&) {
  memory_.Write8(kGraphicsStateByte, memory_.Read8(kGraphicsStateByte) | kGraphicsOnBit);
}

void GraphicsGdc::DisplayOff(Registers&) {
  memory_.Write8(kGraphicsStateByte, memory_.Read8(kGraphicsStateByte) & ~kGraphicsOnBit);
}

void GraphicsGdc::MapPorts(PortBus& ports) { ports.Map(kStatusPort, this, 0); }
