// The document menu: the files of the set's folder that are not part of the set, and the viewer
// for the one chosen.
#include <cstdio>
#include <cstring>

#include "pc98/dos/dos_search.h"
#include "popup/message_window.h"
#include "popup/text_file_viewer.h"
#include "popup/window.h"
#include "set/cnf_lexer.h"
#include "set/set_data.h"
#include "startup/path_parts.h"
#include "viewer/menu_commands.h"

namespace {

// "ドキュメントはありません": there are no documents.
constexpr char kNoDocuments[] =
    "\x83\x68\x83\x4C\x83\x85\x83\x81\x83\x93\x83\x67\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1";
constexpr int16_t kDocumentColumns = 12;
constexpr int16_t kViewerColumns = 80;

bool IsSetFile(const char* name) {
  static const char* const kSetExtensions[] = {".CEL", ".KCF", ".CNF", ".LZH", ".MAG", ".$$$"};
  const char* dot = std::strrchr(name, '.');
  if (!dot) return false;
  // The host may keep a name in small letters, which DOS would show in capitals.
  char extension[kMenuItemSize];
  std::snprintf(extension, sizeof extension, "%s", dot);
  UpperCaseInPlace(extension);
  for (const char* set : kSetExtensions) {
    if (std::strcmp(extension, set) == 0) return true;
  }
  return false;
}

}  // namespace

void ListDocuments(MenuItems& list) {
  list.count = 0;
  char pattern[kPathBufferSize];
  if (!JoinSetPath(pattern, CnfDirectory, "*.*")) return;
  DosFindData found;
  for (int more = DosFindFirst(pattern, 0, found); more == 0 && list.count < kFileMenuLimit;
       more = DosFindNext(found)) {
    const size_t length = std::strlen(found.name);
    if (IsSetFile(found.name) || length >= kMenuItemSize) continue;
    std::memcpy(list.text[list.count], found.name, length + 1);
    list.items[list.count] = list.text[list.count];
    ++list.count;
  }
}

void DocumentMenu() {
  MenuItems list;
  ListDocuments(list);
  if (list.count == 0) {
    MessageWindow(0, 0, {kNoDocuments});
    return;
  }
  const int16_t choice = PopupMenu(list.items, list.count, kDocumentColumns);
  if (choice >= 0) TextFileViewer(CnfDirectory, list.items[choice], 0, 0, kViewerColumns, 0);
}
