#include "cnf/cel_file_index.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/start_values.h"
#include "set/set_data.h"

namespace {

struct CelFileIndex {
  const CelFileRecord* table = nullptr;
  uint16_t indexed = 0;
  // The name of the last record indexed, to see that the table was not refilled in between.
  std::string lastName;
  // Record numbers of each name, in the table's order.
  std::unordered_map<std::string, std::vector<uint16_t>> records;
};

CelFileIndex celFileIndex;
const StartFresh kIndexStart(SetStartValues(), celFileIndex);

CelFileIndex& Index() { return celFileIndex; }

// Brings the index up to the table's first `count` records. The cel reader looks a name up before
// each record it adds, so a table started afresh shows here as another table, a smaller count or
// another name in the last record indexed.
void Follow(CelFileIndex& index, uint16_t count) {
  const bool refilled = index.table != CelFileTable || count < index.indexed ||
                        (index.indexed > 0 && index.lastName != CelFileTable[index.indexed - 1].name);
  if (refilled) {
    index.records.clear();
    index.table = CelFileTable;
    index.indexed = 0;
  }
  for (; index.indexed < count; ++index.indexed) index.records[CelFileTable[index.indexed].name].push_back(index.indexed);
  if (count > 0) index.lastName = CelFileTable[count - 1].name;
}

}  // namespace

int FindCelFile(const char* name, uint16_t base) {
  if (!CelFileTable) return -1;
  CelFileIndex& index = Index();
  Follow(index, std::min(CelFileCount, CelFileTableSize));
  auto it = index.records.find(name);
  if (it == index.records.end()) return -1;
  for (uint16_t i : it->second) {
    const CelFileRecord& record = CelFileTable[i];
    if (record.depth != 8 || record.paletteBase == base) return i;
  }
  return -1;
}
