// An index of CelFileTable by file name, kept beside the table, so that finding a stored cel file
// does not compare its name with every record of a set of thousands of cels.
#pragma once

#include <cstdint>

// The first record of CelFileTable (among the CelFileCount it holds) that holds this name with
// pixels usable under this palette base, or -1. 8-bit pixels are stored already translated, so
// they serve only lines whose palette has the same base. The index follows the table by itself:
// records added since the last lookup join it, and a table started afresh is indexed again.
int FindCelFile(const char* name, uint16_t base);
