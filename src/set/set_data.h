// The loaded KiSS set: objects, cels, the object-number map, the stored cel files, the palette
// files with the merged colour table, the palette group of each set view and the set-wide values.
#pragma once

#include <cstdint>

// Limits of one set.
constexpr uint16_t kMaxSetViews = 10;
constexpr uint16_t kPaletteGroups = 10;
constexpr uint16_t kMaxPaletteFiles = 32;
constexpr uint16_t kMaxColors = 256;
constexpr uint16_t kObjectNumberLimit = 32500;  // object numbers are 0 .. 32499
constexpr uint16_t kObjectCountLimit = 1300;    // ObjectCount may not reach this
constexpr uint16_t kCelCountLimit = 2954;       // CelCount may not reach this
constexpr uint16_t kAllSetViews = 0x3FF;
constexpr uint16_t kCelFileNameChars = 12;      // a DOS 8.3 name

struct ObjectRecord {
  int16_t x[kMaxSetViews];
  int16_t y[kMaxSetViews];
  int16_t fix;
  uint16_t width;   // largest xOffset + width over the object's cels
  uint16_t height;  // largest yOffset + height
  uint16_t setMask;
  int16_t catchCount;
};

struct CelRecord {
  uint16_t pixelOffset;
  uint16_t pixelPage;
  uint16_t xOffset;
  uint16_t yOffset;
  uint16_t width;
  uint16_t height;
  uint16_t objectIndex;
  uint16_t setMask;  // bit s = shown in set view s
  uint8_t depth;
  uint8_t paletteFile;
  uint16_t line;
  uint16_t celFileNumber;
  // How the script shows the cel: 0 opaque to 255 not seen at all (it is still picked), and
  // whether clicks pass through it to what lies behind.
  uint8_t translucency;
  uint8_t ghosted;
};

// celFileNumber of a cel stored on its own while the cel-file table is in use, because the table
// had no record left for its file or the name does not fit a record. Such a cel is never found by
// file name.
constexpr uint16_t kNoCelFile = 0xFFFF;

struct CelFileRecord {
  char name[kCelFileNameChars + 1];  // upper case, as the configuration wrote it
  uint8_t depth;
  uint16_t pixelPage;
  uint16_t pixelOffset;
  uint16_t xOffset;
  uint16_t yOffset;
  uint16_t width;
  uint16_t height;
  // The palette base that 8-bit pixels were translated with: a line that names the file with a
  // palette of another base needs a copy of its own.
  uint16_t paletteBase;
};

// Tables taken from the far heap at the sizes the counting pass found, with those sizes.
extern ObjectRecord* ObjectTable;
extern uint16_t ObjectTableSize;
extern CelRecord* CelTable;
extern uint16_t CelTableSize;
extern int16_t* ObjectNumberMap;  // object number -> object index, or -1
extern uint16_t ObjectNumberMapSize;
// The configuration number of the object at index `object`; -1 when no number maps to it.
int ObjectNumberOf(uint16_t object);
extern CelFileRecord* CelFileTable;
extern uint16_t CelFileTableSize;

extern uint16_t PaletteTable[kMaxPaletteFiles];  // base colour of each palette file
extern uint8_t ColorTable[kPaletteGroups][kMaxColors][4];  // red, green, blue, spare
extern uint16_t SetPaletteGroups[kMaxSetViews];

extern uint16_t PlayfieldWidth;
extern uint16_t PlayfieldHeight;
extern uint16_t BorderColorIndex;
extern uint16_t SetCount;
extern uint16_t UsedSetMask;
extern uint8_t CurrentSet;
extern uint16_t PaletteGroupCount;
extern uint16_t ObjectCount;
extern uint16_t CelCount;
extern uint16_t HighestObjectNumber;
extern uint16_t CelFileCount;
extern uint8_t PaletteFileCount;
extern uint16_t ColorCount;
extern uint16_t LineNumber;
extern uint16_t LoadWarnings;  // bit 0: a cel file did not open
constexpr uint16_t kWarnUnloadedCels = 0x0001;

constexpr int kCnfDirectorySize = 80;
constexpr int kCnfFileNameSize = 14;
extern char CnfDirectory[kCnfDirectorySize];
extern char CnfFileName[kCnfFileNameSize];

// Frees ObjectNumberMap, CelTable and ObjectTable (whichever are held) and forgets them, before
// another configuration is counted.
void FreeSetTables();

// Puts every global of the subsystem back to its start value, for a new run in the same process.
void ResetSetGlobals();
// Where the subsystem's files keep their globals' start values (base/start_values.h).
class StartValueList;
StartValueList& SetStartValues();
