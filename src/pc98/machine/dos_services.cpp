#include "pc98/machine/dos_services.h"

#include <unistd.h>

#include "pc98/machine/machine.h"

namespace {

// The DOS kernel in low memory, below the program's handlers and heap.
constexpr uint16_t kDosSegment = 0x0070;
// The standard devices: a commit has nothing of theirs to write.
constexpr uint16_t kStandardHandles = 5;

void Fail(Registers& r, uint16_t error) {
  r.ax = error;
  r.flags |= Registers::kCarry;
}

// What DOS holds of the file goes to the disk: the host's fsync. What the program's C library
// still buffers is not DOS's and stays where it is, as on the machine.
void CommitFile(Machine& m, Registers& r) {
  r.flags &= static_cast<uint16_t>(~Registers::kCarry);
  if (r.bx < kStandardHandles) return;
  auto it = m.process.fileHandles.find(r.bx);
  if (it == m.process.fileHandles.end()) return Fail(r, kDosErrorInvalidHandle);
  if (fsync(it->second) != 0) Fail(r, kDosErrorWriteFault);
}

}  // namespace

void InstallDosServices(Machine& m) {
  const FarPtr service{0x0021, kDosSegment};
  m.interrupts.RegisterService(service, [&m](Registers& r) {
    MachineDosCall("int 21h");
    if (r.Ah() == kDosCommitFile) {
      CommitFile(m, r);
    } else {
      Fail(r, kDosErrorInvalidFunction);
    }
  });
  m.interrupts.SetVector(kDosInterrupt, service);
}
