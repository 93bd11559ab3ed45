// What a cel line's comment asks for, with and without /x, and reading a cel's line again from
// the configuration file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pc98/dos/dos_file.h"
#include "popup/cel_comment.h"
#include "startup/options.h"
#include "support/program_harness.h"

namespace {

struct CommentCase {
  const char* what;
  const char* line;
  bool commands;  // /x
  uint16_t flags;
  std::string text;
  int16_t columns = 0, lines = 0, firstLine = 0, lineCount = 0;
};

void PrintTo(const CommentCase& c, std::ostream* os) { *os << c.what; }

constexpr uint16_t kText = kCommentText, kInherit = kCommentInherit, kSize = kCommentSize, kFile = kCommentFile,
                   kCommand = kCommentCommand;

const CommentCase kComments[] = {
    {"plain text, its line feed kept", "#1 a.cel ;Hello\n", false, kText, "Hello\n"},
    {"nothing after the semicolon", "#1 a.cel ;\n", false, kInherit, ""},
    {"no semicolon at all", "#1 a.cel *1 :0 1\n", false, kInherit, ""},
    {"the end of the file right after the semicolon", "#1 a.cel ;", true, kInherit, ""},
    {"blanks only", "#1 a.cel ;  \t\n", true, 0, ""},
    {"a command without /x is text", "#1 a.cel ;@E(notepad)\n", false, kText, "@E(notepad)\n"},
    {"a command with /x", "#1 a.cel ;@E(notepad)\n", true, kCommand, "notepad"},
    {"a command's blanks are kept, the text after it dropped", "#1 a.cel ;@E(lhe x a.lzh) run it\n", true,
     kCommand, "lhe x a.lzh"},
    {"a command without its parenthesis ends before the line feed", "#1 a.cel ;@E(cmd arg\n", true, kCommand,
     "cmd arg"},
    {"a document from line 10, 5 lines", "#1 a.cel ;@F(readme.txt,10,5)\n", true, kFile, "readme.txt", 0, 0, 10,
     5},
    {"a document from its start", "#1 a.cel ;@F(readme.txt)\n", true, kFile, "readme.txt"},
    {"a document from a line, to its end", "#1 a.cel ;@F(doc.txt,3)\n", true, kFile, "doc.txt", 0, 0, 3, 0},
    {"a size with text", "#1 a.cel ;@S(20,3)Hello\n", true, kSize | kText, "Hello\n", 20, 3},
    {"a size larger than any screen is kept for the popup to cut", "#1 a.cel ;@S(100,100)text\n", true,
     kSize | kText, "text\n", 100, 100},
    {"a size and a document after blanks and tabs", "#1 a.cel ;\t@S(30,4) @F(a.doc,2,7) more\n", true,
     kSize | kFile, "a.doc", 30, 4, 2, 7},
    {"@o is @O", "#1 a.cel ;@o\n", true, kInherit, ""},
    {"@O", "#1 a.cel ;@O\n", true, kInherit, ""},
    {"@O with text of its own", "#1 a.cel ;@O Hello\n", true, kInherit | kText, "Hello\n"},
    {"an unknown letter starts the text", "#1 a.cel ;@X text\n", true, kText, "X text\n"},
    {"an @ after the text has started is text", "#1 a.cel ;Hi @S(1,2)\n", true, kText, "Hi @S(1,2)\n"},
    {"without /x an @S is text", "#1 a.cel ;@S(20,3)Hello\n", false, kText, "@S(20,3)Hello\n"},
    {"a document before a command: the document", "#1 a.cel ;@F(a.txt)@E(b)\n", true, kFile, "a.txt"},
    {"a command before a document: the command", "#1 a.cel ;@E(b)@F(a.txt)\n", true, kCommand, "b"},
    {"the first semicolon counts", "#1 a.cel ;first;second\n", true, kText, "first;second\n"},
};

class CommentTable : public ::testing::TestWithParam<CommentCase> {};

TEST_P(CommentTable, FindsWhatTheCommentAsksFor) {
  const CommentCase& c = GetParam();
  ViewerFlags = c.commands ? kViewerFlagsAtStart | kFlagCommentCommands : kViewerFlagsAtStart;
  char text[kCommentTextSize];
  std::memset(text, 'z', sizeof text);
  int16_t columns = 0, lines = 0, firstLine = 0, lineCount = 0;

  EXPECT_EQ(ParseCelComment(c.line, text, columns, lines, firstLine, lineCount), c.flags);

  EXPECT_EQ(std::string(text), c.text);
  EXPECT_EQ(columns, c.columns);
  EXPECT_EQ(lines, c.lines);
  EXPECT_EQ(firstLine, c.firstLine);
  EXPECT_EQ(lineCount, c.lineCount);
}

INSTANTIATE_TEST_SUITE_P(Comments, CommentTable, ::testing::ValuesIn(kComments));

TEST(ReadConfigLine, ReadsLinesAsTheConfigurationReaderCountsThem) {
  FreshMachine();
  TempDir dir;
  const std::string longLine(300, 'x');
  dir.Write("T.CNF", "first\r\nsecond\r\n" + longLine + "\r\nlast\r\n");
  DosFile* file = DosOpen(dir.File("T.CNF").c_str(), "r");
  ASSERT_NE(file, nullptr);
  char line[kCelLineSize];

  // Out of order: every read starts again from the top.
  ReadConfigLine(line, 2, file);
  EXPECT_STREQ(line, "second\n");
  ReadConfigLine(line, 1, file);
  EXPECT_STREQ(line, "first\n");
  ReadConfigLine(line, 3, file);
  EXPECT_EQ(std::string(line), std::string(253, 'x')) << "253 characters a read";
  ReadConfigLine(line, 4, file);
  EXPECT_EQ(std::string(line), std::string(47, 'x') + "\n");
  ReadConfigLine(line, 5, file);
  EXPECT_STREQ(line, "last\n");
  std::strcpy(line, "stale");
  ReadConfigLine(line, 6, file);
  EXPECT_STREQ(line, "") << "beyond the end";
  DosClose(file);
}

}  // namespace
