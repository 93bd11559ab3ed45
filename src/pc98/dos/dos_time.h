// The C library's clock of the stand-in DOS: seconds since 1970, as time() answers them.
#pragma once

#include <cstdint>

// On the real clock this is the host's calendar time. On the virtual clock it starts at a fixed
// date (kVirtualEpoch) and follows machine time, so that everything seeded from it (the
// program's pseudo-random numbers) repeats exactly from run to run.
int64_t DosTime();

// 1996-04-01 00:00:00 UTC.
constexpr int64_t kVirtualEpoch = 828'316'800;
