#include "fkiss/extended_keywords.h"

#include <cstring>

#include "fkiss/fkiss_level.h"

namespace {

// `collide` and `apart` are level 2, as the commands' own descriptions date them. `notify`, whose
// level nobody states, is given level 2 with `music`, the other message of that level.
const ExtendedKeyword kExtendedKeywords[] = {
    {{"STILLIN", kEventStillIn, 2, {kArgCel, kArgCel}}, kFkissLevel2, true},
    {{"STILLOUT", kEventStillOut, 2, {kArgCel, kArgCel}}, kFkissLevel2, true},
    {{"COLLIDE", kEventCollide, 2, {kArgCel, kArgCel}}, kFkissLevel2, true},
    {{"APART", kEventApart, 2, {kArgCel, kArgCel}}, kFkissLevel2, true},
    {{"VERSION", kEventVersion, 1, {kArgVersion}}, kFkissLevel2, true},
    {{"MOVEBYX", kOpMoveByX, 3, {kArgObject, kArgObject, kArgInteger}}, kFkissLevel2, false},
    {{"MOVEBYY", kOpMoveByY, 3, {kArgObject, kArgObject, kArgInteger}}, kFkissLevel2, false},
    {{"MUSIC", kOpMusic, 1, {kArgSoundName}}, kFkissLevel2, false},
    {{"NOTIFY", kOpNotify, 1, {kArgText}}, kFkissLevel2, false},
    {{"SETFIX", kOpSetFix, 2, {kArgObject, kArgInteger}}, kFkissLevel21, false},
    {{"IFFIXED", kOpIfFixed, 3, {kArgObject, kArgAlarm, kArgInteger}}, kFkissLevel21, false},
    {{"IFNOTFIXED", kOpIfNotFixed, 3, {kArgObject, kArgAlarm, kArgInteger}}, kFkissLevel21, false},
    {{"IFMAPPED", kOpIfMapped, 3, {kArgCelList, kArgAlarm, kArgInteger}}, kFkissLevel21, false},
    {{"IFNOTMAPPED", kOpIfNotMapped, 3, {kArgCelList, kArgAlarm, kArgInteger}}, kFkissLevel21, false},
    {{"IFMOVED", kOpIfMoved, 3, {kArgObject, kArgAlarm, kArgInteger}}, kFkissLevel21, false},
    {{"IFNOTMOVED", kOpIfNotMoved, 3, {kArgObject, kArgAlarm, kArgInteger}}, kFkissLevel21, false},
};

}  // namespace

const FkissKeyword* FindKeyword(const char* word, bool& event) {
  for (int row = 0; row < kKeywordRows; ++row) {
    const FkissKeyword& keyword = FkissKeywordTable[row];
    // The first letters differ for most rows: only the rest of a likely row is compared.
    if (keyword.name[0] == word[0] && std::strcmp(keyword.name, word) == 0) {
      event = row < kFirstActionRow;
      return row <= kLastActionRow ? &keyword : nullptr;
    }
  }
  if (FkissLevel == kFkissLevel1) return nullptr;
  for (const ExtendedKeyword& row : kExtendedKeywords) {
    if (row.level <= FkissLevel && row.keyword.name[0] == word[0] && std::strcmp(row.keyword.name, word) == 0) {
      event = row.event;
      return &row.keyword;
    }
  }
  return nullptr;
}

const FkissKeyword* ActionOfOpcode(uint8_t opcode) {
  for (int row = kFirstActionRow; row <= kLastActionRow; ++row)
    if (FkissKeywordTable[row].code == opcode) return &FkissKeywordTable[row];
  for (const ExtendedKeyword& row : kExtendedKeywords)
    if (!row.event && row.keyword.code == opcode) return &row.keyword;
  return nullptr;
}
