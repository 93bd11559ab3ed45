// Configuration text: palette, playfield, border, cel, set, FKiSS and comment
// lines.
#include <algorithm>
#include <string>

#include "kisswriter/kiss_writer.h"

namespace kisswriter {

// Builds configuration text in call order: the methods format their lines and hand them to Line,
// which alone adds the line end and returns the builder for chaining. SetMask makes the bit mask
// that Cel writes out as view numbers; Cel looks at bits 0 to 9 only.
uint16_t SetMask(std::initializer_list<int> views) {
  uint16_t mask = 0;
  for (int v : views) mask = static_cast<uint16_t>(mask | (1u << v));
  return mask;
}

CnfBuilder& CnfBuilder::Line(std::string_view text) {
  text_.append(text);
  text_.append(lineEnd_ == LineEnd::kCrLf ? "\r\n" : "\n");
  // This counts calls, so a line break inside text isn't counted.
  ++lineCount_;
  return *this;
}

CnfBuilder& CnfBuilder::Blank() { return Line(""); }

CnfBuilder& CnfBuilder::Comment(std::string_view text) { return Line(";" + std::string(text)); }

CnfBuilder& CnfBuilder::Palette(std::string_view file, std::string_view comment) {
  std::string line = "%" + std::string(file);
  // The blank keeps the ";" out of the file name, which would otherwise swallow it.
  if (!comment.empty()) line += " ;" + std::string(comment);
  return Line(line);
}

CnfBuilder& CnfBuilder::Playfield(int width, int height) {
  return Line("(" + std::to_string(width) + "," + std::to_string(height) + ")");
}

CnfBuilder& CnfBuilder::Border(int colorIndex) { return Line("[" + std::to_string(colorIndex)); }

CnfBuilder& CnfBuilder::Cel(const CelLine& cel) {
  std::string line = "#" + std::to_string(cel.object);
  if (cel.fix != 0) line += "." + std::to_string(cel.fix);
  line += " " + cel.file;
  if (cel.palette != 0) line += " *" + std::to_string(cel.palette);
  if (cel.setMask) {
    line += " :";
    bool first = true;
    for (int v = 0; v < 10; ++v) {
      // Blanks go between numbers only: a mask of 0b101 gives " :0 2".
      if (*cel.setMask & (1u << v)) {
        if (!first) line += " ";
        line += std::to_string(v);
        first = false;
      }
    }
  }
  if (!cel.comment.empty()) line += " ;" + cel.comment;
  return Line(line);
}

CnfBuilder& CnfBuilder::Set(int group, std::span<const Position> positions, int perLine) {
  std::string line = "$" + std::to_string(group);
  int onLine = 0;
  for (const Position& p : positions) {
    // The break comes before an entry that no longer fits, so a full last line isn't followed by
    // an empty one. Five entries with perLine 2 make lines of 2, 2 and 1.
    if (perLine > 0 && onLine == perLine) {
      Line(line);
      // This blank and the one put before each entry make the two that open a continuation line.
      line = " ";
      onLine = 0;
    }
    line += " ";
    line += p.unset ? std::string("*") : std::to_string(p.x) + "," + std::to_string(p.y);
    ++onLine;
  }
  return Line(line);
}

CnfBuilder& CnfBuilder::Fkiss(std::string_view text) { return Line(";@" + std::string(text)); }

}  // namespace kisswriter
