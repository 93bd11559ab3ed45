// The fix value of an object: how far a fixed object may be pulled before it springs back, which
// the drag obeys and FKiSS asks about.
#pragma once

#include <cstdint>

// The limit of a free object.
constexpr int16_t kNoFixLimit = -1;

// How far, in pixels along either axis, an object with this fix value and this many catches so
// far may be pulled on its next catch before it springs back; kNoFixLimit once the catches have
// reached the fix value.
int16_t FixLimit(int16_t fix, int16_t catchCount);
