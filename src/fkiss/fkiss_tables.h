// The state the FKiSS engine's parts share: the keyword table, the compiled script (event slots
// and action records), the alarm countdowns and the ticks not yet consumed.
#pragma once

#include <cstdint>

#include "fkiss/fkiss.h"
#include "fkiss/fkiss_level.h"

// Argument types of the keyword table: how an argument is written and what is stored for it.
enum FkissArgument : uint16_t {
  kArgAlarm = 1,        // alarm number: 0-254 in one byte at level 1, 0-511 in 16 bits above it
  kArgCel = 2,          // "#" object number, or a quoted cel file name; a cel index per cel
  kArgSet = 3,          // set view 0-9, one byte
  kArgPaletteGroup = 4, // palette group 0-9, one byte
  kArgText = 5,         // quoted text, zero-terminated
  kArgSoundName = 6,    // quoted file name, zero-terminated
  kArgInteger = 7,      // signed 16-bit
  kArgObject = 8,       // written as type 2; the object index of the first cel found
  kArgInitialMask = 9,  // nothing written: the loaded set mask of the preceding cel
  kArgVersion = 10,     // version code, one byte
  kArgCelList = 11,     // written as type 2; a count byte and the cel indices, in one record
};

// Opcodes of the action records in MacroSpace: the row of the action's keyword.
enum FkissOpcode : uint8_t {
  kOpNop = 19,
  kOpDebug = 20,
  kOpTimer = 21,
  kOpRandomTimer = 22,
  kOpShell = 23,
  kOpSound = 24,
  kOpMap = 25,
  kOpUnmap = 26,
  kOpAltMap = 27,
  kOpMove = 28,
  kOpChangeSet = 29,
  kOpChangeCol = 30,
  kOpEndOfHandler = 31,
  // From level 2.
  kOpMoveByX = 32,
  kOpMoveByY = 33,
  kOpMusic = 34,
  kOpNotify = 35,
  kOpSetFix = 36,
  kOpIfFixed = 37,
  kOpIfNotFixed = 38,
  kOpIfMapped = 39,
  kOpIfNotMapped = 40,
  kOpIfMoved = 41,
  kOpIfNotMoved = 42,
};

struct FkissKeyword {
  const char* name;
  uint16_t code;
  uint16_t argumentCount;
  uint16_t argumentTypes[4];
};

// Rows 0-18 are events, 19-30 actions; row 31 has an empty name and ends the table.
constexpr int kKeywordRows = 32;
constexpr int kFirstActionRow = 19, kLastActionRow = 30;
extern const FkissKeyword FkissKeywordTable[kKeywordRows];

constexpr uint16_t kMacroSpaceSize = 16384;
// Above level 1 the script gets a whole segment: the most a 16-bit handler offset reaches.
constexpr uint16_t kLargeMacroSpaceSize = 65520;
// The size of the MacroSpace taken for this configuration.
extern uint16_t MacroSpaceSize;
// Slots 0-278 are the fixed events; the per-cel events follow, N slots each.
constexpr uint16_t kFixedEventSlots = 279;
constexpr uint16_t kCelEventKinds = 13;
// Level 1 has alarms 0-254, each named by one byte of its records; the levels above it have 0-511,
// named by 16 bits. Alarms 255-511 keep their handlers beside EventTable (LaterAlarmHandlers).
constexpr int kAlarmCount = 512;
constexpr uint16_t kHighestAlarm = 254;
constexpr uint16_t kHighestLaterAlarm = kAlarmCount - 1;
inline uint16_t HighestAlarm() { return FkissLevel == kFkissLevel1 ? kHighestAlarm : kHighestLaterAlarm; }
inline uint32_t AlarmOperandSize() { return FkissLevel == kFkissLevel1 ? 1 : 2; }
// An alarm number as a record holds it; beyond HighestAlarm() for one that was too much.
inline uint16_t AlarmAt(const uint8_t* p) {
  return FkissLevel == kFkissLevel1 ? p[0] : static_cast<uint16_t>(p[0] | p[1] << 8);
}
extern uint16_t LaterAlarmHandlers[kAlarmCount - kHighestAlarm - 1];
constexpr uint16_t kHighestSetOrGroup = 9;
constexpr int16_t kAlarmIdle = INT16_MIN;

extern uint16_t* EventTable;

// The tick's period follows the alarms: after they changed, TimerFollowAlarms gives the nearest
// deadline to the tick (TimerFollowNearest).
void TimerFollowAlarms();
extern uint32_t EventSlotCount;
// N: CelCount as the counting pass left it, which sizes the per-cel slots.
extern uint16_t FkissCelCount;
extern uint8_t* MacroSpace;
extern uint16_t MacroWritePosition;
extern uint16_t HighestAlarmNumber;
extern int16_t AlarmTable[kAlarmCount];
extern uint8_t InternalWavPlayback;

// The slot of a per-cel event (codes 279-291) on cel i.
inline uint32_t CelEventSlot(uint16_t code, uint16_t cel) {
  return static_cast<uint32_t>(code - kEventPress) * FkissCelCount + kFixedEventSlots + cel;
}
