// What the configuration loader hands FKiSS, and all it needs of it: the counting pass found a
// script, the load pass ended with the file open for its ";@" lines; and the lines that belong to
// FKiSS but sit in the cel lines, so that the loader knows nothing else of the engine.
#pragma once

#include <cstdint>

struct DosFile;

// Starts the engine for a configuration that uses FKiSS: takes its tables, finds the sound board,
// seeds the pseudo-random numbers, hooks the 1 ms timer. It may clear the FKiSS bit of ViewerFlags
// again when it cannot run; loading goes on either way.
void FkissStart();
// Gives back the tables and the sound board that FkissStart took; before another configuration.
void FkissRelease();

// Reads the script of the open configuration file, from its start to its end, and builds the
// handlers; its ";HINT" lines, which tune the engine, are read with it. It reports its problems on the console itself and never stops a load: 0.
int FkissReadScript(DosFile* file);

// The part of a stored cel's line after its ";", and the ";!" lines right after it. From level 4
// on they hold the cel's start-state tags ("%t", "%g", "%u", "%x", "%y") and the groups it belongs
// to ("!Name", with its frames after " :"); below level 4, and when the set has no script, they
// stay comments. The comment of cel `cel`'s line, from just after its ";", is given before the
// cel's extent is counted into its object's, since "%x" and "%y" move the cel in its object.
void FkissReadCelTags(uint16_t cel, const char* comment);
// A ";!" line after cel `cel`'s line (or after another such line), from just after its ";".
void FkissReadGroupLine(uint16_t cel, const char* line);
