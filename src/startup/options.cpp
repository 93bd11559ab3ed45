#include "startup/options.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "startup/path_parts.h"

uint16_t ViewerFlags = 0;
int16_t RequestedMode = -1;
int16_t SizeClassModes[4] = {-1, -1, -1, -1};
char ArchiverOptions[20] = "mn2";
uint8_t ArchiverChoice = 255;
char WorkDirectory[80] = "";
char EditorCommand[64] = "";
char PcmPlayerCommand[84] = "";
uint8_t SoundInterfaceSelect = 255;
uint16_t BoardTypeSelect = 0;
int16_t MemoryClock = -1;

namespace {

// A number read as scanf would, with the value saturated rather than undefined when it is huge.
bool ReadNumber(const char* text, int base, long& value) {
  char* end = nullptr;
  value = std::strtol(text, &end, base);
  return end != text;
}

// Copies at most maxLength characters, stopping at whitespace when stopAtSpace is set.
void CopyText(char* dest, const char* src, size_t maxLength, bool stopAtSpace) {
  size_t n = 0;
  while (n < maxLength && src[n] && !(stopAtSpace && std::isspace(static_cast<unsigned char>(src[n]))))
    ++n;
  std::memcpy(dest, src, n);
  dest[n] = '\0';
}

template <uint16_t kBit>
int SetFlag(char*) {
  ViewerFlags |= kBit;
  return 0;
}

int ShowUsage(char*) {
  PrintUsage();
  return 1;
}

// A missing or unreadable number leaves the right button as it was.
int RightButton(char* value) {
  long n;
  if (!ReadNumber(value, 10, n)) return 0;
  if (n & 1)
    ViewerFlags |= kFlagRightComment;
  else
    ViewerFlags &= ~kFlagRightComment;
  if (n & 2) ViewerFlags |= kFlagRightComment | kFlagRightInfo;
  return 0;
}

// Likewise /wav without a number keeps the current choice.
int WavPlayback(char* value) {
  long n;
  if (!ReadNumber(value, 10, n)) return 0;
  if (n != 0)
    ViewerFlags |= kFlagWavInternal;
  else
    ViewerFlags &= ~kFlagWavInternal;
  return 0;
}

int HexInto(char* value, int16_t& setting) {
  long n;
  if (ReadNumber(value, 16, n)) setting = static_cast<int16_t>(n);
  return 0;
}

template <int16_t* kSetting>
int HexSetting(char* value) {
  return HexInto(value, *kSetting);
}

// An array element's address is no template argument for every compiler, so a size class's mode
// is named by its index.
template <int kSizeClass>
int SizeClassMode(char* value) {
  return HexInto(value, SizeClassModes[kSizeClass]);
}

template <uint8_t* kSetting>
int DecimalByte(char* value) {
  long n;
  if (ReadNumber(value, 10, n)) *kSetting = static_cast<uint8_t>(n);
  return 0;
}

int ArchiverOption(char* value) {
  while (*value == '-') ++value;
  CopyText(ArchiverOptions, value, sizeof ArchiverOptions - 1, false);
  return 0;
}

// The name of the work directory is appended later, so 9 bytes are kept free for it.
int WorkDirectoryOption(char* value) {
  CopyText(WorkDirectory, value, 70, false);
  return 0;
}

template <char* kCommand, size_t kSize>
int CommandWord(char* value) {
  if (*value && !std::isspace(static_cast<unsigned char>(*value))) CopyText(kCommand, value, kSize - 1, true);
  return 0;
}

int BoardOption(char* value) {
  switch (*value) {
    case '0': BoardTypeSelect = 0; break;
    case '1': BoardTypeSelect = 4; break;
    case '2': BoardTypeSelect = 8; break;
    case '4': BoardTypeSelect = 12; break;
    case 'E': BoardTypeSelect = 32; break;
    case 'I': BoardTypeSelect = 96; break;
    default: break;
  }
  return 0;
}

int MemorySpeed(char* value) {
  long n;
  if (*value == '-')
    MemoryClock = -1;
  else if (ReadNumber(value, 16, n))
    MemoryClock = static_cast<int16_t>(n);
  return 0;
}

struct OptionEntry {
  const char* name;
  int (*apply)(char* value);
};

// Longer names come before the shorter names they begin with, so that /WAV is not taken as /W.
constexpr OptionEntry kOptions[] = {
    {"MEMSPEED", MemorySpeed},
    {"BOARD", BoardOption},
    {"WSS", DecimalByte<&SoundInterfaceSelect>},
    {"MS", SizeClassMode<3>},
    {"MH", SizeClassMode<2>},
    {"MM", SizeClassMode<1>},
    {"ML", SizeClassMode<0>},
    {"WAV", WavPlayback},
    {"PCM", CommandWord<PcmPlayerCommand, sizeof PcmPlayerCommand>},
    {"EDITOR", CommandWord<EditorCommand, sizeof EditorCommand>},
    {"SE", SetFlag<kFlagExitAfterSave>},
    {"F", SetFlag<kFlagFkissDisabled>},
    {"S", SetFlag<kFlagHideMouseOnDrag>},
    {"D", SetFlag<kFlagNoCelFileTable>},
    {"W", WorkDirectoryOption},
    {"A", DecimalByte<&ArchiverChoice>},
    {"O", ArchiverOption},
    {"X", SetFlag<kFlagCommentCommands>},
    {"M", HexSetting<&RequestedMode>},
    {"R", RightButton},
    {"T", SetFlag<kFlagAutoView>},
    {"L", SetFlag<kFlagScrollNeedsLeft>},
    {"C", SetFlag<kFlagKeepCrt>},
    {"H", ShowUsage},
    {"?", ShowUsage},
};

}  // namespace

int ParseOption(char* word) {
  // Shift-JIS pairs are left alone: their second byte may fall on a lower-case letter, and a
  // Japanese directory or command name must reach the system unchanged.
  UpperCaseInPlace(word);
  for (const OptionEntry& option : kOptions) {
    size_t length = std::strlen(option.name);
    if (std::strncmp(word, option.name, length) != 0) continue;
    char* value = word + length;
    if (*value == '=') ++value;
    return option.apply(value);
  }
  return 0;
}
