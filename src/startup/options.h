// The viewer's options: the ViewerFlags word and the settings that options fill, the option
// parser, the option file beside the program, and the usage text.
#pragma once

#include <cstdint>

// ViewerFlags bits.
constexpr uint16_t kFlagKeepCrt = 0x0001;          // /c: the monitor stays on the PC-98's own picture
constexpr uint16_t kFlagScrollNeedsLeft = 0x0002;  // /l: scrolling needs the left button held
constexpr uint16_t kFlagAutoView = 0x0004;         // /t: automatic viewing mode
constexpr uint16_t kFlagRightComment = 0x0008;     // /r bit 0: the right button shows comments
constexpr uint16_t kFlagRightInfo = 0x0010;        // /r bit 1: ... and object information
constexpr uint16_t kFlagCommentCommands = 0x0020;  // /x: @ commands inside cel comments
constexpr uint16_t kFlagNoCelFileTable = 0x0040;   // /d or automatic: cel files are not shared
constexpr uint16_t kFlagHideMouseOnDrag = 0x0080;  // /s: hide the pointer while dragging
constexpr uint16_t kFlagFkissActive = 0x0100;      // the configuration uses FKiSS and it runs
constexpr uint16_t kFlagFkissDisabled = 0x0200;    // /f: FKiSS switched off
constexpr uint16_t kFlagWavInternal = 0x0400;      // /wav=n: WAV sounds on the sound board
constexpr uint16_t kFlagExitAfterSave = 0x0800;    // /se: end the program after saving

// Internal WAV playback on, right button shows comments.
constexpr uint16_t kViewerFlagsAtStart = kFlagWavInternal | kFlagRightComment;

extern uint16_t ViewerFlags;
extern int16_t RequestedMode;      // /m=, hexadecimal; -1 = chosen by the playfield's size
extern int16_t SizeClassModes[4];  // /ml /mm /mh /ms: up to 640x480, 800x600, 1024x768, larger
extern char ArchiverOptions[20];   // /o, placed after "-" on the archiver's command line
extern uint8_t ArchiverChoice;     // /a: 0 LHE.COM, 1 LFD.EXE, 2 LHA.EXE, other = search
extern char WorkDirectory[80];     // /w
extern char EditorCommand[64];     // /editor=
extern char PcmPlayerCommand[84];  // /pcm=
extern uint8_t SoundInterfaceSelect;  // /wss=
extern uint16_t BoardTypeSelect;      // /board=
extern int16_t MemoryClock;           // /memspeed=, -1 = the mode table's own value

// Applies one option word, given without its leading "/" or "-"; the word is turned to upper case
// in place. 0 = go on, 1 = stop (the usage text was printed).
int ParseOption(char* word);

// Applies the options of the option file beside the program, then those of the user's own option
// file, modavu/modavu.cfg in XDG_CONFIG_HOME or in HOME's .config folder; a missing file is fine.
void ReadOptionFile(const char* programPath);

constexpr int kOptionPathSize = 128;
// The option file beside the program: its path with everything from the first "." of its file
// name replaced by ".CFG". 0 = done, 1 = the path does not fit in kOptionPathSize bytes.
int OptionFilePath(const char* programPath, char (&path)[kOptionPathSize]);

// The usage text with the list of display modes, on standard output.
void PrintUsage();
