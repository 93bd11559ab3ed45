#include "fkiss/set_hints.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "base/start_values.h"
#include "fkiss/fkiss.h"
#include "pc98/dos/dos_file.h"

namespace {

// CHANGESET and CHANGECOL raise SET and COL inside the running handler. A SET handler that
// switches to its own set (or two that switch to each other's) would nest without end; past this
// depth an event runs no handler, which ends such a cycle while any sensible chain of switches
// (a press that changes the set, whose handler changes the palette) runs in full.
constexpr int kDefaultNesting = 8;
// A set may ask for deeper nesting with "stack N", N at least 10. Each level holds a handler's
// run, with its gosub frames, on the program's stack: a set asking for more gets this many.
constexpr int kLeastAskedNesting = 10, kMostNesting = 32;
// "maxfix N" needs N at least 2: a fix value of 1 is freed by its first catch.
constexpr long kLeastMaxFix = 2;

int nestingLimit = kDefaultNesting;
// 0: no maxfix; every fix value counts down.
int16_t maxFix = 0;
// Which names a valid line has given: bit 0 stack, bit 1 maxfix, bit 2 bounds.
uint8_t given = 0;
const StartValues kHintsStart(FkissStartValues(), nestingLimit, maxFix, given);

// The next word of the line, white space before it skipped, copied into `word`; false at the end.
bool NextWord(const char*& p, char* word, size_t limit) {
  while (*p == ' ' || *p == '\t') ++p;
  size_t n = 0;
  for (; *p && !std::isspace(static_cast<unsigned char>(*p)) && *p != ';'; ++p)
    if (n + 1 < limit) word[n++] = *p;
  word[n] = '\0';
  return n > 0;
}

// A whole decimal number, or false.
bool NumberOf(const char* text, long& value) {
  char* end = nullptr;
  value = std::strtol(text, &end, 10);
  return end != text && *end == '\0';
}

}  // namespace

void ResetSetHints() {
  nestingLimit = kDefaultNesting;
  maxFix = 0;
  given = 0;
}

void ReadSetHint(const char* line) {
  const char* p = line + 5;  // past ";HINT"
  if (*p != ' ' && *p != '\t') return;
  char name[16], value[32];
  if (!NextWord(p, name, sizeof name) || !NextWord(p, value, sizeof value)) return;
  long n = 0;
  if (strcasecmp(name, "stack") == 0) {
    if (given & 1 || !NumberOf(value, n) || n < kLeastAskedNesting) return;
    given |= 1;
    nestingLimit = static_cast<int>(n < kMostNesting ? n : kMostNesting);
  } else if (strcasecmp(name, "maxfix") == 0) {
    if (given & 2 || !NumberOf(value, n) || n < kLeastMaxFix) return;
    given |= 2;
    maxFix = static_cast<int16_t>(n < INT16_MAX ? n : INT16_MAX);
  } else if (strcasecmp(name, "bounds") == 0) {
    if (given & 4) return;
    given |= 4;
    // Whatever the mode, objects here never leave the playfield: there is nothing to show them on.
    DosPrintf(DosStdout(), "bounds is not followed: objects stay inside the playfield\n");
  }
}

int EventNestingLimit() { return nestingLimit; }

bool PermanentlyFixed(int16_t fix) { return maxFix != 0 && fix >= maxFix; }
