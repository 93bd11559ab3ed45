#include "pc98/core/interrupts.h"

namespace {
// Program handlers get far addresses in a segment of their own, 16 bytes apart.
constexpr uint16_t kHandlerSegment = 0x0800;
constexpr uint8_t kNonSpecificEoi = 0x20;
// OCW3 (bits 4-3 = 01): bits 1-0 choose what the command port reads, 10 requests, 11 in service.
constexpr uint8_t kReadRequests = 0x0A, kReadInService = 0x0B;
constexpr int kCascadeLine = 7;
}  // namespace

uint8_t InterruptControllers::In(uint16_t offset) {
  switch (offset) {
    case kMasterMask: return static_cast<uint8_t>(mask_);
    case kSlaveMask: return static_cast<uint8_t>(mask_ >> 8);
    case kMasterCommand: return static_cast<uint8_t>(readInServiceMaster_ ? inService_ : requested_);
    default: return static_cast<uint8_t>((readInServiceSlave_ ? inService_ : requested_) >> 8);
  }
}

void InterruptControllers::Out(uint16_t offset, uint8_t value) {
  switch (offset) {
    case kMasterMask: mask_ = static_cast<uint16_t>((mask_ & 0xFF00) | value); break;
    case kSlaveMask: mask_ = static_cast<uint16_t>((mask_ & 0x00FF) | value << 8); break;
    case kMasterCommand:
      if (value == kNonSpecificEoi) EndOfInterrupt(0, 7);
      if (value == kReadRequests || value == kReadInService) readInServiceMaster_ = value == kReadInService;
      break;
    case kSlaveCommand:
      if (value == kNonSpecificEoi) EndOfInterrupt(8, 15);
      if (value == kReadRequests || value == kReadInService) readInServiceSlave_ = value == kReadInService;
      break;
  }
}

void InterruptControllers::EndOfInterrupt(int first, int last) {
  for (int line = first; line <= last; ++line)
    if (InService(line)) {
      inService_ &= static_cast<uint16_t>(~(1u << line));
      return;
    }
}

int InterruptControllers::NextLine() const {
  // Priority order on the PC-98: master 0-6, then the slave's 8-15 through line 7.
  auto masterBlocked = [&](int masterLine) {
    for (int l = 0; l <= masterLine; ++l)
      if (InService(l)) return true;
    return false;
  };
  for (int line = 0; line < 16; ++line) {
    if (line == kCascadeLine) continue;
    bool pending = (requested_ >> line & 1) && !(mask_ >> line & 1);
    if (!pending) continue;
    if (line < 8) {
      if (!masterBlocked(line)) return line;
    } else {
      bool slaveBlocked = false;
      for (int l = 8; l <= line; ++l) slaveBlocked |= InService(l);
      if (!(mask_ >> kCascadeLine & 1) && !masterBlocked(kCascadeLine - 1) && !slaveBlocked) return line;
    }
  }
  return -1;
}

void InterruptControllers::Acknowledge(int line) {
  requested_ &= static_cast<uint16_t>(~(1u << line));
  inService_ |= static_cast<uint16_t>(1u << line);
  if (line >= 8) inService_ |= 1u << kCascadeLine;
}

void InterruptControllers::MapPorts(PortBus& ports) {
  ports.Map(0x00, this, kMasterCommand);
  ports.Map(0x02, this, kMasterMask);
  ports.Map(0x08, this, kSlaveCommand);
  ports.Map(0x0A, this, kSlaveMask);
}

Interrupts::Interrupts(Memory& memory) : memory_(memory) {}

FarPtr Interrupts::RegisterHandler(InterruptHandler handler) {
  FarPtr address{nextHandlerOffset_, kHandlerSegment};
  nextHandlerOffset_ = static_cast<uint16_t>(nextHandlerOffset_ + 16);
  handlers_[address.Linear()] = std::move(handler);
  return address;
}

void Interrupts::RegisterService(FarPtr address, InterruptHandler handler) {
  handlers_[address.Linear()] = std::move(handler);
}

FarPtr Interrupts::GetVector(uint8_t vector) {
  Memory& mem = memory_;
  uint32_t at = vector * 4u;
  auto word = [&](uint32_t a) { return static_cast<uint16_t>(mem.Read8(a) | mem.Read8(a + 1) << 8); };
  return {word(at), word(at + 2)};
}

void Interrupts::SetVector(uint8_t vector, FarPtr address) {
  Memory& mem = memory_;
  uint8_t bytes[4] = {static_cast<uint8_t>(address.off), static_cast<uint8_t>(address.off >> 8),
                      static_cast<uint8_t>(address.seg), static_cast<uint8_t>(address.seg >> 8)};
  mem.Write(vector * 4u, bytes, 4);
}

void Interrupts::Call(uint8_t vector, Registers& regs) {
  auto it = handlers_.find(GetVector(vector).Linear());
  if (it != handlers_.end()) {
    InterruptHandler handler = it->second;  // the handler may replace the vector it runs from
    handler(regs);
  }
}

void Interrupts::DeliverPending() {
  delivering_ = true;
  for (int line; enabled && (line = controllers.NextLine()) >= 0;) {
    controllers.Acknowledge(line);
    Registers regs;
    Call(static_cast<uint8_t>(line < 8 ? 0x08 + line : 0x10 + line - 8), regs);
    // A handler may enable interrupts again itself; the flag is back on after its IRET.
    enabled = true;
  }
  delivering_ = false;
}

