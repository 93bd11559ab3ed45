// What the configuration loader hands FKiSS of the cel lines: the part of a stored cel's line after
// its ";", and the ";!" lines right after it. From level 4 on they hold the cel's start-state tags
// ("%t", "%g", "%u", "%x", "%y") and the groups it belongs to ("!Name", with its frames after " :");
// below level 4, and when the set has no script, they stay comments.
#pragma once

#include <cstdint>

// The comment of cel `cel`'s line, from just after its ";"; before the cel's extent is counted
// into its object's, since "%x" and "%y" move the cel in its object.
void FkissReadCelTags(uint16_t cel, const char* comment);
// A ";!" line after cel `cel`'s line (or after another such line), from just after its ";".
void FkissReadGroupLine(uint16_t cel, const char* line);
