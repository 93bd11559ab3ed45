// The editor on the configurations of the set's folder.
#include <cstdio>
#include <cstring>

#include "pc98/machine/dos_process.h"
#include "pc98/dos/dos_search.h"
#include "popup/external_command.h"
#include "set/cnf_lexer.h"
#include "set/set_data.h"
#include "startup/options.h"
#include "viewer/menu_commands.h"

namespace {

// Past this length no further name is appended.
constexpr size_t kEditorLineFull = 118;
// Each name goes as a path in the folder the editor runs in: one that begins like an option (the
// set chose its names) is then opened rather than taken as an instruction, and a path reaches a
// host editor as the host's own name of the file, which the folder may show under a short alias.
constexpr char kHere[] = ".\\";

// The editor the user named: /editor= (also from the option file), else the environment's own
// choice of editor, as programs on the host take it.
const char* Editor() {
  if (EditorCommand[0] != '\0') return EditorCommand;
  for (const char* name : {"VISUAL", "EDITOR"}) {
    const char* value = DosGetEnv(name);
    if (value && *value) return value;
  }
  return "";
}

int CountWords(const char* s) {
  int words = 0;
  for (bool inWord = false; *s; ++s) {
    const bool space = *s == ' ';
    if (!space && !inWord) ++words;
    inWord = !space;
  }
  return words;
}

}  // namespace

void EditorCommandLine(char (&line)[kEditorLineSize]) {
  const char* editor = Editor();
  line[0] = '\0';
  // A command cut short would run something else than the editor named.
  if (std::strlen(editor) >= sizeof line) return;
  std::snprintf(line, sizeof line, "%s", editor);
  int words = CountWords(line);

  char pattern[kPathBufferSize];
  if (!JoinSetPath(pattern, CnfDirectory, "*.cnf")) return;
  DosFindData found;
  for (int more = DosFindFirst(pattern, 0, found); more == 0; more = DosFindNext(found)) {
    const size_t length = std::strlen(line);
    if (length + 1 + std::strlen(kHere) + std::strlen(found.name) >= sizeof line || words >= kEditorWordLimit) break;
    std::strcat(std::strcat(std::strcat(line, " "), kHere), found.name);
    ++words;
    if (std::strlen(line) > kEditorLineFull) break;
  }
}

int EditCnf() {
  char line[kEditorLineSize];
  EditorCommandLine(line);
  // Without an editor there is nothing to run: the names alone would be taken for a program.
  if (line[0] == '\0' || line[0] == ' ') return 0;
  return RunExternalCommand(CnfDirectory, line, 0, 1, 0);
}
