// Cel comments: reading a cel's line again from the configuration file, and what its comment
// asks for (text, a size, a document, a command, or another cel's comment).
#pragma once

#include <cstdint>

#include "set/cnf_lexer.h"

struct DosFile;

// What a comment holds, as ParseCelComment finds it.
constexpr uint16_t kCommentText = 0x01;     // text to show, in the text buffer
constexpr uint16_t kCommentInherit = 0x02;  // take the comment of another cel of the object
constexpr uint16_t kCommentSize = 0x04;     // the popup's columns and lines are given
constexpr uint16_t kCommentFile = 0x08;     // a document to show: its name in the text buffer
constexpr uint16_t kCommentCommand = 0x10;  // a command line to run, in the text buffer

// A configuration line is read as the configuration reader reads it; the text buffer holds the
// rest of such a line, with its NUL.
constexpr int kCelLineSize = kLineBufferSize;
constexpr int kCommentTextSize = kCelLineSize;

// The comment after the first ";" of a cel line. The text buffer (kCommentTextSize bytes) is
// cleared first; the numbers are written only when the comment gives them. The @ commands count
// only with /x: without it every comment is text.
uint16_t ParseCelComment(const char* line, char* text, int16_t& columns, int16_t& lines, int16_t& firstLine,
                         int16_t& lineCount);

// Line n (from 1) of the open file into buffer (kCelLineSize bytes), with its line feed; empty
// when the file ends first. The file is read from its start, in reads of 253 characters, as the
// configuration reader counted its lines.
void ReadConfigLine(char* buffer, uint16_t n, DosFile* file);
