// Saving the positions of the set views into the configuration file, whose previous text is kept
// as a backup.
#pragma once

#include <cstdint>

// Rewrites the configuration's set lines with the positions of every set view less the playfield
// origin (originX, originY) and copies its other lines as they are; the previous text becomes the
// backup, with the extension ".BAK" (".CNF" for a configuration named ".BAK"). 0 = written;
// 1 = not written: the configuration keeps its text, kCnfWriteError went to standard error, and
// the caller, the viewer, shows it in a window as well.
int WriteCnf(int16_t originX, int16_t originY);

constexpr char kCnfWriteError[] = "Error in writing cnf file";
