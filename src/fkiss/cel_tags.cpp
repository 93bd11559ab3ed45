// The "%" tags and "!" groups of the cel lines, from level 4 on.
#include "fkiss/script_lines.h"

#include <algorithm>
#include <cstdlib>

#include "fkiss/cel_groups.h"
#include "fkiss/level_gate.h"
#include "set/set_data.h"
#include "startup/options.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsDigit(c); }
bool StartsNumber(const char* p) { return IsDigit(*p) || ((*p == '-' || *p == '+') && IsDigit(p[1])); }

bool TagsRead() { return (ViewerFlags & kFlagFkissActive) && FkissLevelFour(); }

// A cel file gives no offset below 0, and none does a tag: the cel stays inside its object's box.
uint16_t Offset(uint16_t offset, long by) { return static_cast<uint16_t>(std::clamp<long>(offset + by, 0, 0xFFFF)); }

// One "%" tag at p, past its "%"; a letter this viewer does not know is another viewer's tag.
void ReadTag(uint16_t c, const char*& p) {
  CelRecord& cel = CelTable[c];
  const char letter = static_cast<char>(*p | 0x20);
  ++p;
  char* end = nullptr;
  const long n = std::strtol(p, &end, 10);
  const bool number = StartsNumber(p);
  switch (letter) {
    case 't':
      if (number) cel.translucency = static_cast<uint8_t>(std::clamp<long>(n, 0, 255));
      break;
    case 'g': cel.ghosted = 1; break;
    case 'u': StartCelUnmapped(c); break;
    case 'x':
      if (number) cel.xOffset = Offset(cel.xOffset, n);
      break;
    case 'y':
      if (number) cel.yOffset = Offset(cel.yOffset, n);
      break;
    default: break;
  }
  while (*p && !IsBlank(*p) && *p != '\n' && *p != '\r') ++p;
}

// One "!Name", with the frames after " :" when there are; p is past the "!". The name ends at the
// first character that is no letter or digit.
void ReadGroup(uint16_t cel, const char*& p) {
  char name[kGroupNameLimit + 1];
  size_t n = 0, length = 0;
  for (; IsNameChar(*p); ++p, ++length)
    if (n < kGroupNameLimit) name[n++] = static_cast<char>(*p >= 'a' && *p <= 'z' ? *p - 'a' + 'A' : *p);
  name[n] = '\0';
  if (n == 0 || IsDigit(name[0])) return;
  const int group = DeclareGroup(name);
  if (group < 0) return;
  const char* q = p;
  while (IsBlank(*q)) ++q;
  bool framed = false;
  if (*q == ':') {
    p = q + 1;
    for (q = p;; p = q) {
      while (IsBlank(*q)) ++q;
      if (!StartsNumber(q)) break;
      char* end = nullptr;
      const long frame = std::strtol(q, &end, 10);
      AddGroupMember(cel, group, static_cast<int32_t>(std::clamp<long>(frame, INT32_MIN + 1L, INT32_MAX)));
      framed = true;
      q = end;
    }
  }
  if (!framed) AddGroupMember(cel, group, kAnyFrame);
}

// Reads the extensions at text: tags (where `tags`) and groups, separated by blanks, up to the
// first word that is neither, where the comment proper begins. The first must begin the text.
void ReadExtensions(uint16_t cel, const char* text, bool tags) {
  for (const char* p = text; *p == '!' || (tags && *p == '%');) {
    if (*p++ == '%') {
      ReadTag(cel, p);
    } else {
      ReadGroup(cel, p);
    }
    if (!IsBlank(*p)) return;
    while (IsBlank(*p)) ++p;
  }
}

}  // namespace

void FkissReadCelTags(uint16_t cel, const char* comment) {
  if (TagsRead()) ReadExtensions(cel, comment, true);
}

void FkissReadGroupLine(uint16_t cel, const char* line) {
  if (TagsRead()) ReadExtensions(cel, line, false);
}
