// The calls the program makes on the machine it runs on, as the C library of the original gave
// them: port reads and writes, memory by far address, int86 and the interrupt vectors, CLI/STI,
// and farmalloc/farfree. Each reaches the one machine there is.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pc98/core/interrupts.h"
#include "pc98/core/memory.h"

// The machine's bus, for program code: the port reads and writes the original made with IN/OUT.
// Each is an interrupt point (machine.h) before it reaches the device.
uint8_t In8(uint16_t port);
void Out8(uint16_t port, uint8_t value);
uint16_t In16(uint16_t port);
void Out16(uint16_t port, uint16_t value);

// Program access to memory by far address.
uint8_t PeekB(FarPtr p);
void PokeB(FarPtr p, uint8_t value);
uint16_t PeekW(FarPtr p);
void PokeW(FarPtr p, uint16_t value);
void FarRead(FarPtr src, void* dst, size_t n);
void FarWrite(FarPtr dst, const void* src, size_t n);
void FarFill(FarPtr dst, uint8_t value, size_t n);
// A host pointer to RAM behind a far address (conventional memory or the EMS page frame).
uint8_t* FarToHost(FarPtr p);

// Program access: int86, the DOS get/set vector services, CLI/STI, and the yield point at which
// pending interrupts are let in.
void Int86(uint8_t vector, Registers& regs);
FarPtr DosGetVect(uint8_t vector);
void DosSetVect(uint8_t vector, FarPtr address);
FarPtr RegisterInterruptHandler(InterruptHandler handler);
void DisableInterrupts();
void EnableInterrupts();

// The program's farmalloc/farfree.
FarPtr FarMalloc(uint32_t bytes);
void FarFree(FarPtr block);

// A typed view of a far heap block, for tables the program allocates there. Null on failure.
template <typename T>
T* FarNew(uint32_t count) {
  FarPtr block = FarMalloc(static_cast<uint32_t>(sizeof(T)) * (count ? count : 1));
  return block.IsNull() ? nullptr : reinterpret_cast<T*>(FarToHost(block));
}

// Frees a block given by its host pointer, as returned by FarNew; a null pointer is ignored.
void FarDelete(const void* host);
