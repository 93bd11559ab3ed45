#include "pc98/core/port_bus.h"


PortBus::PortBus() = default;

void PortBus::Map(uint16_t port, IoDevice* device, uint16_t offset) { claims_[port] = {device, offset}; }

void PortBus::MapRange(uint16_t first, uint16_t count, IoDevice* device) {
  for (uint16_t i = 0; i < count; ++i) Map(static_cast<uint16_t>(first + i), device, i);
}

void PortBus::Unmap(uint16_t port) { claims_[port] = {}; }

uint8_t PortBus::In8(uint16_t port) {
  ++accesses_;
  const Claim& c = claims_[port];
  return c.device ? c.device->In(c.offset) : 0xFF;
}

void PortBus::Out8(uint16_t port, uint8_t value) {
  ++accesses_;
  const Claim& c = claims_[port];
  if (c.device) c.device->Out(c.offset, value);
}

uint16_t PortBus::In16(uint16_t port) {
  uint8_t low = In8(port);
  return static_cast<uint16_t>(low | In8(static_cast<uint16_t>(port + 1)) << 8);
}

void PortBus::Out16(uint16_t port, uint16_t value) {
  Out8(port, static_cast<uint8_t>(value));
  Out8(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
}

