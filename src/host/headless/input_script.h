// Scripts of timed input for headless runs: one step per line, and the parser that reads them.
//
//   wait 250 | wait 250ms | wait 1.5s   the next line starts this much later (plain numbers are ms)
//   move DX DY                          relative pointer movement, in mouse counts (screen pixels)
//   moveto X Y                          pointer into the top-left corner of its range, then by X, Y
//   press BUTTON | release BUTTON       BUTTON: left, right, or a held key: shift, rollup, rolldown
//   click left | click right            press, then release
//   key KEY                             one key typed: esc bs tab enter space up down ctrl-A..ctrl-Z,
//                                       one character (/ e E 5), or a code (27, 0x1b)
//   screenshot FILE                     a PNG of what the monitor shows now
//   # ...                               a comment, also after a step
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class ScriptAction { Wait, Move, MoveTo, Press, Release, Key, Screenshot };

// What press and release act on: a mouse button, or a key whose held state the keyboard reports.
enum class ScriptControl { Left, Right, Shift, RollUp, RollDown };

struct ScriptStep {
  ScriptAction action = ScriptAction::Wait;
  int line = 0;          // where it stands in the script, for messages
  uint64_t micros = 0;   // Wait
  int x = 0, y = 0;      // Move: counts; MoveTo: the point from the corner
  ScriptControl control = ScriptControl::Left;
  uint8_t key = 0;       // Key: the console character
  std::string file;      // Screenshot

  bool operator==(const ScriptStep&) const = default;
};

// Parses a script's text. Returns an empty string, or "line N: what is wrong" for the first
// malformed line (steps is then incomplete).
std::string ParseScript(const std::string& text, std::vector<ScriptStep>& steps);

// The largest script read: far more than any run's steps, and not so much that a wrong file given
// for the script fills the memory.
constexpr size_t kMaxScriptBytes = 16u << 20;

// Reads and parses a script file, which must be a regular file of at most kMaxScriptBytes; the
// message names the file. Screenshot paths are made absolute
// here, against the directory the run started in, since the program may change directories.
std::string LoadScript(const std::string& path, std::vector<ScriptStep>& steps);
