// The index beside CelFileTable finds what a search of the table from its first record finds,
// also as the table grows, is started afresh, or is refilled with other names in between.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "cnf/cel_file_index.h"
#include "set/set_data.h"

namespace {

// The table's own meaning: the first record with the name whose pixels serve the base.
int SearchTable(const char* name, uint16_t base) {
  for (uint16_t i = 0; i < CelFileCount && i < CelFileTableSize; ++i) {
    const CelFileRecord& r = CelFileTable[i];
    if (std::strcmp(r.name, name) == 0 && (r.depth != 8 || r.paletteBase == base)) return i;
  }
  return -1;
}

void Put(std::vector<CelFileRecord>& table, uint16_t i, const char* name, uint8_t depth, uint16_t base) {
  CelFileRecord& r = table[i];
  r = CelFileRecord{};
  std::snprintf(r.name, sizeof r.name, "%s", name);
  r.depth = depth;
  r.paletteBase = base;
}

void ExpectSameAsTheTable(const char* when) {
  for (const char* name : {"A.CEL", "B.CEL", "C.CEL", "D.CEL", "NONE.CEL"})
    for (uint16_t base : {0, 16, 32}) EXPECT_EQ(FindCelFile(name, base), SearchTable(name, base)) << when << " " << name << " " << base;
}

}  // namespace

TEST(CelFileIndex, FindsWhatTheTableHoldsAsItChanges) {
  std::vector<CelFileRecord> table(8), other(8);
  CelFileTable = table.data();
  CelFileTableSize = 8;
  CelFileCount = 0;
  ExpectSameAsTheTable("empty");

  // 8-bit copies of one file for two palette bases, and a 4-bit file that serves any.
  Put(table, 0, "A.CEL", 8, 16);
  Put(table, 1, "B.CEL", 4, 0);
  Put(table, 2, "A.CEL", 8, 32);
  CelFileCount = 3;
  ExpectSameAsTheTable("grown");
  // A record being written, not yet counted, is not found.
  Put(table, 3, "C.CEL", 4, 0);
  ExpectSameAsTheTable("a record not yet counted");
  CelFileCount = 4;
  ExpectSameAsTheTable("counted");

  // Started afresh and refilled to the same count with other names, in another order.
  CelFileCount = 0;
  Put(table, 0, "C.CEL", 4, 0);
  Put(table, 1, "D.CEL", 8, 16);
  Put(table, 2, "B.CEL", 4, 0);
  Put(table, 3, "A.CEL", 8, 16);
  CelFileCount = 4;
  ExpectSameAsTheTable("refilled");

  // Another table altogether.
  Put(other, 0, "D.CEL", 4, 0);
  CelFileTable = other.data();
  CelFileCount = 1;
  ExpectSameAsTheTable("another table");

  // A count beyond the table's size finds only what the table holds.
  CelFileCount = 20;
  ExpectSameAsTheTable("a count beyond the size");
  CelFileTable = nullptr;
  CelFileTableSize = 0;
  CelFileCount = 0;
  EXPECT_EQ(FindCelFile("A.CEL", 16), -1);
}
