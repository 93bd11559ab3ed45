#include "pc98/dos/machine_calls.h"

#include "pc98/machine/machine.h"

uint8_t In8(uint16_t port) {
  Machine& m = TheMachine();
  MachineInterruptPoint(m);
  return m.ports.In8(port);
}
void Out8(uint16_t port, uint8_t value) {
  Machine& m = TheMachine();
  MachineInterruptPoint(m);
  m.ports.Out8(port, value);
}
uint16_t In16(uint16_t port) {
  Machine& m = TheMachine();
  MachineInterruptPoint(m);
  return m.ports.In16(port);
}
void Out16(uint16_t port, uint16_t value) {
  Machine& m = TheMachine();
  MachineInterruptPoint(m);
  m.ports.Out16(port, value);
}

uint8_t PeekB(FarPtr p) { return TheMachine().memory.Read8(p.Linear()); }
void PokeB(FarPtr p, uint8_t value) { TheMachine().memory.Write8(p.Linear(), value); }

uint16_t PeekW(FarPtr p) {
  uint8_t bytes[2];
  TheMachine().memory.Read(p.Linear(), bytes, 2);
  return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

void PokeW(FarPtr p, uint16_t value) {
  uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
  TheMachine().memory.Write(p.Linear(), bytes, 2);
}

void FarRead(FarPtr src, void* dst, size_t n) { TheMachine().memory.Read(src.Linear(), dst, n); }
void FarWrite(FarPtr dst, const void* src, size_t n) { TheMachine().memory.Write(dst.Linear(), src, n); }
void FarFill(FarPtr dst, uint8_t value, size_t n) { TheMachine().memory.Fill(dst.Linear(), value, n); }
uint8_t* FarToHost(FarPtr p) { return TheMachine().memory.Host(p.Linear()); }

void Int86(uint8_t vector, Registers& regs) { TheMachine().interrupts.Call(vector, regs); }
FarPtr DosGetVect(uint8_t vector) { return TheMachine().interrupts.GetVector(vector); }
void DosSetVect(uint8_t vector, FarPtr address) { TheMachine().interrupts.SetVector(vector, address); }
FarPtr RegisterInterruptHandler(InterruptHandler handler) {
  return TheMachine().interrupts.RegisterHandler(std::move(handler));
}
void DisableInterrupts() { TheMachine().interrupts.enabled = false; }
void EnableInterrupts() { TheMachine().interrupts.enabled = true; }

FarPtr FarMalloc(uint32_t bytes) { return TheMachine().heap.Allocate(bytes); }
void FarFree(FarPtr block) { TheMachine().heap.Free(block); }

void FarDelete(const void* host) {
  if (!host) return;
  const uint8_t* base = TheMachine().memory.Host(0);
  FarFree(FarPtr::FromLinear(static_cast<uint32_t>(static_cast<const uint8_t*>(host) - base)));
}
