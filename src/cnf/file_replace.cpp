#include "cnf/file_replace.h"

#include <cstdint>
#include <cstring>

#include "pc98/dos/dos_file.h"
#include "pc98/machine/dos_services.h"
#include "pc98/core/interrupts.h"
#include "pc98/dos/machine_calls.h"

namespace {
constexpr size_t kChunk = 512;
}  // namespace

int CloseCommitted(DosFile* file) {
  // A full disk shows at the latest when the last buffered bytes go out.
  bool failed = DosFlush(file) != 0;
  if (!failed) {
    Registers r;
    r.SetAh(kDosCommitFile);
    r.bx = static_cast<uint16_t>(DosFileNo(file));
    Int86(kDosInterrupt, r);
    failed = r.flags & Registers::kCarry;
  }
  if (DosClose(file) != 0) failed = true;
  return failed ? 1 : 0;
}

int ReplaceKeepingBackup(const char* target, const char* backup, const char* fresh) {
  // DOS refuses to rename onto an existing name, so the older backup goes first; only the older
  // backup can be lost here, never the target.
  if (DosAccess(backup) == 0 && DosDelete(backup) != 0) return 1;
  if (DosRename(target, backup) != 0) return 1;
  if (DosRename(fresh, target) != 0) {
    DosRename(backup, target);
    return 1;
  }
  return 0;
}

int CopyWholeFile(const char* from, const char* to) {
  DosFile* in = DosOpen(from, "rb");
  if (!in) return 1;
  DosFile* out = DosOpen(to, "wb");
  if (!out) {
    DosClose(in);
    return 1;
  }
  uint8_t chunk[kChunk];
  bool written = true;
  for (size_t n; (n = DosRead(chunk, 1, sizeof chunk, in)) > 0;) {
    if (DosWrite(chunk, 1, n, out) != n) written = false;
  }
  DosClose(in);
  if (CloseCommitted(out) != 0) written = false;
  return written ? 0 : 1;
}

bool SameFileContent(const char* a, const char* b) {
  DosFile* fa = DosOpen(a, "rb");
  if (!fa) return false;
  DosFile* fb = DosOpen(b, "rb");
  if (!fb) {
    DosClose(fa);
    return false;
  }
  uint8_t ca[kChunk], cb[kChunk];
  bool same = true;
  for (;;) {
    const size_t na = DosRead(ca, 1, sizeof ca, fa), nb = DosRead(cb, 1, sizeof cb, fb);
    if (na != nb || std::memcmp(ca, cb, na) != 0) {
      same = false;
      break;
    }
    if (na == 0) break;
  }
  DosClose(fa);
  DosClose(fb);
  return same;
}
