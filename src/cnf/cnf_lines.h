// The line kinds of the load pass: cel, set, palette, playfield and border lines, each read from
// the line buffer of the configuration file being loaded.
#pragma once

#include "set/cnf_lexer.h"

struct DosFile;

// Empties text and reads the next piece of the file into it: a line, or the next part of a line
// longer than the buffer. False at the end of the file. *length is how far the piece reaches in
// the buffer (a damaged line may hold NUL bytes) and *endsLine whether it ends its line.
bool ReadCnfPiece(DosFile* file, char (&text)[kLineBufferSize], size_t* length, bool* endsLine);

// The configuration file and its line buffer, shared by the readers of one pass.
struct CnfLineSource {
  DosFile* file = nullptr;
  char line[kLineBufferSize] = {};

  // Empties the buffer and reads the next line, counting it in LineNumber. False at the end. A
  // line longer than the buffer is its first part; the rest goes with it, as the writer copies it
  // whole, so that text deep inside a long comment is never taken for a line of its own.
  bool Next();
};

// Each returns the line's error code (0 = go on).
int ReadCelLine(char* line);
int ReadPaletteLine(char* line);
int ReadPlayfieldLine(char* line);
void ReadBorderLine(char* line);

// Reads the set line in the buffer, with its continuation lines, for set view `view`: its palette
// group and the positions it gives. On return *more says whether the buffer holds a line that is
// not part of it (false at the end of the file). 0, or 2 after a message about an entry.
int ReadSetLine(CnfLineSource& source, uint16_t view, bool* more);

// Reads the block of set lines that starts with the line in the buffer. On return the buffer
// holds the line that ended the block, still to be acted on, and *pending says whether there is
// one (false at the end of the file).
int ReadSetBlock(CnfLineSource& source, bool* pending);
