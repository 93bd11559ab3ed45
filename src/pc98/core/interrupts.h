// Interrupts: the register set of a software interrupt call, the vector table at 0000:0000, the
// handlers behind its far addresses, and the master/slave interrupt controllers.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "pc98/core/memory.h"
#include "pc98/core/port_bus.h"

struct Registers {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, ds = 0, es = 0, flags = 0;
  // The flag by which DOS services report an error (with its code in AX).
  static constexpr uint16_t kCarry = 0x0001;

  uint8_t Ah() const { return ax >> 8; }
  uint8_t Al() const { return ax & 0xFF; }
  void SetAh(uint8_t v) { ax = static_cast<uint16_t>((ax & 0x00FF) | v << 8); }
  void SetAl(uint8_t v) { ax = static_cast<uint16_t>((ax & 0xFF00) | v); }
  uint8_t Bh() const { return bx >> 8; }
  uint8_t Bl() const { return bx & 0xFF; }
};

// A handler behind a vector. Hardware interrupts pass registers that the handler may ignore.
using InterruptHandler = std::function<void(Registers&)>;

// The two 8259-style controllers. Master: command 0x00, mask 0x02, lines 0-7 as vectors 08h-0Fh;
// slave: command 0x08, mask 0x0A, lines 8-15 as vectors 10h-17h, cascaded on master line 7.
class InterruptControllers : public IoDevice {
 public:
  uint8_t In(uint16_t offset) override;
  void Out(uint16_t offset, uint8_t value) override;
  // Claims the command and mask ports of both controllers: 0x00, 0x02, 0x08, 0x0A.
  void MapPorts(PortBus& ports);

  void Raise(int line) { requested_ |= static_cast<uint16_t>(1u << line); }
  // The line to deliver next, or -1: requested, unmasked, and above every line in service.
  int NextLine() const;
  // Some line is requested and unmasked (it may still wait for a line in service).
  bool AnyUnmaskedRequest() const { return requested_ & ~mask_; }
  void Acknowledge(int line);
  bool InService(int line) const { return inService_ >> line & 1; }
  bool Requested(int line) const { return requested_ >> line & 1; }
  uint16_t Mask() const { return mask_; }

  // Offsets as mapped: 0 master command, 1 master mask, 2 slave command, 3 slave mask.
  static constexpr uint16_t kMasterCommand = 0, kMasterMask = 1, kSlaveCommand = 2, kSlaveMask = 3;

 private:
  void EndOfInterrupt(int first, int last);

  uint16_t mask_ = 0xFFFF & ~(1u << 7);  // everything masked but the cascade
  uint16_t requested_ = 0;
  uint16_t inService_ = 0;
  // What a read of each command port answers, as the last OCW3 chose: the request register, or
  // the in-service register.
  bool readInServiceMaster_ = false, readInServiceSlave_ = false;
};

class Interrupts {
 public:
  // The vector table is the first 1 KB of this memory.
  explicit Interrupts(Memory& memory);

  // Gives a handler a far address of its own, to be stored in a vector.
  FarPtr RegisterHandler(InterruptHandler handler);
  // The machine's own services (BIOS, DOS, EMS) live at fixed far addresses.
  void RegisterService(FarPtr address, InterruptHandler handler);

  FarPtr GetVector(uint8_t vector);
  void SetVector(uint8_t vector, FarPtr address);

  // Runs what the vector points at. A far address with no handler behind it returns at once.
  void Call(uint8_t vector, Registers& regs);

  // Delivers pending hardware interrupts if the interrupt flag is set; not re-entrant.
  void Deliver() {
    if (!delivering_ && enabled && controllers.AnyUnmaskedRequest()) DeliverPending();
  }
  // A hardware interrupt's handler runs now.
  bool Delivering() const { return delivering_; }

  InterruptControllers controllers;
  bool enabled = true;

 private:
  void DeliverPending();

  std::map<uint32_t, InterruptHandler> handlers_;
  uint16_t nextHandlerOffset_ = 0;
  bool delivering_ = false;
  Memory& memory_;
};

