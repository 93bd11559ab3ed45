// The I/O port bus: routes In8/Out8 by port number to the device that claims the port.
#pragma once

#include <array>
#include <cstdint>

// A device answers reads and writes at offsets relative to how it was mapped.
class IoDevice {
 public:
  virtual ~IoDevice() = default;
  virtual uint8_t In(uint16_t offset) = 0;
  virtual void Out(uint16_t offset, uint8_t value) = 0;
};

class PortBus {
 public:
  PortBus();

  // Claims one port for a device; the device sees `offset` for it.
  void Map(uint16_t port, IoDevice* device, uint16_t offset);
  // Claims count consecutive ports, offsets 0..count-1.
  void MapRange(uint16_t first, uint16_t count, IoDevice* device);
  void Unmap(uint16_t port);

  // An unclaimed port reads 0xFF; writes to it are dropped.
  uint8_t In8(uint16_t port);
  void Out8(uint16_t port, uint8_t value);
  // 16-bit accesses are two byte accesses, low byte at the port, high byte at port + 1.
  uint16_t In16(uint16_t port);
  void Out16(uint16_t port, uint16_t value);

  // Byte accesses so far: bus time, for chips that stay busy for a while after a write.
  uint64_t Accesses() const { return accesses_; }

 private:
  struct Claim {
    IoDevice* device = nullptr;
    uint16_t offset = 0;
  };
  std::array<Claim, 65536> claims_;
  uint64_t accesses_ = 0;
};

