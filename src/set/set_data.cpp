#include "set/set_data.h"

#include "pc98/dos/machine_calls.h"

ObjectRecord* ObjectTable;
uint16_t ObjectTableSize;
CelRecord* CelTable;
uint16_t CelTableSize;
int16_t* ObjectNumberMap;
uint16_t ObjectNumberMapSize;
CelFileRecord* CelFileTable;
uint16_t CelFileTableSize;

uint16_t PaletteTable[kMaxPaletteFiles];
uint8_t ColorTable[kPaletteGroups][kMaxColors][4];
uint16_t SetPaletteGroups[kMaxSetViews];

uint16_t PlayfieldWidth;
uint16_t PlayfieldHeight;
uint16_t BorderColorIndex;
uint16_t SetCount;
uint16_t UsedSetMask;
uint8_t CurrentSet;
uint16_t PaletteGroupCount;
uint16_t ObjectCount;
uint16_t CelCount;
uint16_t HighestObjectNumber;
uint16_t CelFileCount;
uint8_t PaletteFileCount;
uint16_t ColorCount;
uint16_t LineNumber;
uint16_t LoadWarnings;

char CnfDirectory[kCnfDirectorySize];
char CnfFileName[kCnfFileNameSize];

int ObjectNumberOf(uint16_t object) {
  for (uint16_t n = 0; n < ObjectNumberMapSize; ++n) {
    if (ObjectNumberMap[n] == object) return n;
  }
  return -1;
}

void FreeSetTables() {
  FarDelete(ObjectNumberMap);
  FarDelete(CelTable);
  FarDelete(ObjectTable);
  ObjectNumberMap = nullptr;
  CelTable = nullptr;
  ObjectTable = nullptr;
  ObjectNumberMapSize = CelTableSize = ObjectTableSize = 0;
}
