// The configuration reader: the start-up scan for cel files, the counting pass that sizes the
// set tables, the load pass that fills them, and the messages about configuration lines.
#pragma once

// Once per run, before the first counting pass: sizes CelFileTable by the set directory's cel
// files. 0 = done; 1 = "Not enough memory".
int ScanCelFiles();

// Counts objects and cels, notices FKiSS, allocates the per-set tables and resets them.
// 0 = done; 1 = file not opened, too many objects or out of memory; 2 = too many cels;
// 4 = object number out of range.
int CountPass();

// Empties the per-set tables and sets the values a load starts from.
void ResetSetData();

// Empties the pixel store and the cel-file table. 0 = done; 1 = no EMS handle.
int ResetCelStore();

// Reads every line, stores cels and palettes, compiles the FKiSS script. 0 = loaded, otherwise
// the code of the first fatal error.
int LoadPass();
