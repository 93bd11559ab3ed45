// What the configuration loader hands FKiSS, and all it needs of it: the counting pass found a
// script, the load pass ended with the file open for its ";@" lines. The lines that belong to
// FKiSS but sit in the cel lines (their "%" tags, "!Group" names and the ";!" lines after them)
// are to come through here too, so that the loader keeps knowing nothing else of the engine.
#pragma once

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
