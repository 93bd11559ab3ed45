#include "popup/cel_info.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "display/screen.h"
#include "input/mouse.h"
#include "pc98/dos/dos_file.h"
#include "popup/cel_comment.h"
#include "popup/external_command.h"
#include "popup/message_window.h"
#include "popup/text_file_viewer.h"
#include "popup/text_window.h"
#include "ems/work_buffers.h"
#include "set/set_data.h"
#include "startup/options.h"
#include "screen/view_layout.h"

namespace {

// A comment as ParseCelComment leaves it; the numbers start at 0 for each line parsed.
struct Comment {
  uint16_t flags = 0;
  char text[kCommentTextSize] = {};
  int16_t columns = 0, lines = 0, firstLine = 0, lineCount = 0;

  void Parse(const char* line) { flags = ParseCelComment(line, text, columns, lines, firstLine, lineCount); }
};

// The comment of cel c, or the first text or document among the cels of its object, in table
// order, when c's own asks for that; a command is never taken from another cel. ownLine gets c's
// own line.
Comment FindComment(DosFile* file, uint16_t c, char* ownLine) {
  ReadConfigLine(ownLine, CelTable[c].line, file);
  Comment comment;
  comment.Parse(ownLine);
  if (!(comment.flags & kCommentInherit)) return comment;
  char line[kCelLineSize];
  for (uint16_t i = 0; i < CelCount; ++i) {
    if (CelTable[i].objectIndex != CelTable[c].objectIndex) continue;
    ReadConfigLine(line, CelTable[i].line, file);
    Comment other;
    other.Parse(line);
    if (other.flags & (kCommentText | kCommentFile)) {
      other.flags &= static_cast<uint16_t>(~kCommentCommand);
      return other;
    }
  }
  return Comment{};
}

// The six lines of the COMMENT&INFO mode: the comment, and what cel c is.
void ShowInfo(const Comment& comment, const char* ownLine, uint16_t c) {
  const CelRecord& cel = CelTable[c];
  const ObjectRecord& object = ObjectTable[cel.objectIndex];
  char word[kCelLineSize] = {}, fileName[kCelLineSize] = {};
  std::sscanf(ownLine, "%253s %253s", word, fileName);
  const int x1 = object.x[CurrentSet] + cel.xOffset - ViewLeft;
  const int y1 = object.y[CurrentSet] + cel.yOffset - ViewTop;
  char rectangle[48], number[24], priority[24], fix[32];
  std::snprintf(rectangle, sizeof rectangle, "(%d,%d)-(%d,%d)", x1, y1, x1 + cel.width - 1, y1 + cel.height - 1);
  std::snprintf(number, sizeof number, "Object  : %4d", ObjectNumberOf(cel.objectIndex));
  std::snprintf(priority, sizeof priority, "優先順位: %4d", c);
  std::snprintf(fix, sizeof fix, "固定値  : %d/%d", object.fix - object.catchCount, object.fix);
  MessageWindow(comment.columns, comment.lines, {comment.text, fileName, rectangle, number, priority, fix});
}

}  // namespace

void ShowCelInfo(const char* directory, const char* fileName, uint16_t c) {
  WorkBuffersRelease(1);
  char path[kPathBufferSize];
  DosFile* file = JoinSetPath(path, directory, fileName) ? DosOpen(path, "r") : nullptr;
  if (!file) {
    WorkBuffersAcquire();
    return;
  }
  char ownLine[kCelLineSize];
  Comment comment = FindComment(file, c, ownLine);
  DosClose(file);
  WorkBuffersAcquire();

  if (comment.flags & kCommentSize) {
    // A size the comment got wrong (negative) is no size: the window is sized to the text.
    comment.columns = std::clamp<int16_t>(comment.columns, 0, ScreenTextColumns());
    comment.lines = std::clamp<int16_t>(comment.lines, 0, ScreenTextRows());
  }

  // With no comment at all, the information is shown on its own; a comment that only sizes the
  // popup shows nothing.
  const bool info = ViewerFlags & kFlagRightInfo;
  if ((comment.flags & kCommentText) || (info && comment.flags == 0)) {
    if (info) {
      ShowInfo(comment, ownLine, c);
    } else {
      MessageWindow(comment.columns, comment.lines, {comment.text});
    }
  } else if (comment.flags & kCommentFile) {
    TextFileViewer(directory, comment.text, comment.firstLine, comment.lineCount, comment.columns, comment.lines);
  } else if (comment.flags & kCommentCommand) {
    // The set in view, run from the configuration's directory, a failure shown in a window.
    RunExternalCommand(directory, comment.text, 1, 1, 1);
  }

  while (LeftButtonDown()) {
    int16_t mx, my;
    MouseGetPos(mx, my);
    ShowCursor(mx, my);
  }
}
