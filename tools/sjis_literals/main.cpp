// modavu-sjis-literals SOURCE COPY: writes COPY, the source with its literals' text in Shift-JIS
// escapes, and a #line that sends the compiler's messages back to SOURCE.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "sjis_literals/literal_converter.h"

namespace {

// The path as the body of a string literal.
std::string Quoted(const char* path) {
  std::string quoted;
  for (const char* c = path; *c; ++c) {
    if (*c == '\\' || *c == '"') quoted += '\\';
    quoted += *c;
  }
  return quoted;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: modavu-sjis-literals SOURCE COPY\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << argv[1] << ": cannot be read\n";
    return 1;
  }
  std::stringstream source;
  source << in.rdbuf();
  const sjisliterals::Conversion result = sjisliterals::ConvertLiterals(source.str());
  if (!result.error.empty()) {
    std::cerr << argv[1] << ":" << result.error << "\n";
    return 1;
  }
  // Written beside and renamed, so that an interrupted build never leaves half a copy.
  const std::string partial = std::string(argv[2]) + ".part";
  {
    std::ofstream out(partial, std::ios::binary);
    out << "#line 1 \"" << Quoted(argv[1]) << "\"\n" << result.text;
    if (!out.flush()) {
      std::cerr << argv[2] << ": cannot be written\n";
      return 1;
    }
  }
  if (std::rename(partial.c_str(), argv[2]) != 0) {
    std::cerr << argv[2] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
