// The document viewer's buffer: the display lines of a text file, read from a given line on.
#pragma once

#include <cstdint>

#include "pc98/core/memory.h"

struct DosFile;

// The display lines a document may hold: the buffer has room for as many addresses (8000 bytes),
// and reading stops before it would be full.
constexpr uint16_t kMaxDocumentLines = 2000;
// A file line is read 1023 characters at a time.
constexpr int kDocumentLineSize = 1024;

// Reads file lines from line firstLine (from 1; 0 is the start) on, at most lineCount of them (0:
// as many as there are), and cuts them into display lines of `columns` columns appended to
// lines[0, *count). A document in UTF-8 (as its first 64 KB tell) is turned into Shift-JIS
// first. Reading ends before the lines would reach kMaxDocumentLines, and when memory runs out,
// after "Not enough memory!" in a message window; what was read stays.
void ReadDocumentLines(DosFile* file, int16_t firstLine, int16_t lineCount, int16_t columns, FarPtr* lines,
                       uint16_t* count);
