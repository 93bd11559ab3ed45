#include "startup/path_parts.h"

#include <cctype>
#include <cstring>

#include "base/shift_jis.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

void CopyCut(char* dest, size_t size, const char* src, size_t length) {
  if (length > size - 1) length = size - 1;
  std::memcpy(dest, src, length);
  dest[length] = '\0';
}

size_t DriveLength(const char* path) {
  return std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' ? 2 : 0;
}

}  // namespace

const char* FileNamePart(const char* path) {
  const char* fileStart = path + DriveLength(path);
  // The second byte of a Shift-JIS character may be 0x5C, which is not a separator there.
  for (const char* q = fileStart; *q; ++q) {
    if (StartsShiftJisPair(q)) ++q;
    else if (IsSeparator(*q)) fileStart = q + 1;
  }
  return fileStart;
}

void SplitPath(const char* path, PathParts& parts) {
  const char* p = path;
  size_t driveLength = DriveLength(p);
  CopyCut(parts.drive, sizeof parts.drive, p, driveLength);
  p += driveLength;

  // No Shift-JIS byte reads as ".", so the last one is the extension's.
  const char* fileStart = FileNamePart(path);
  const char* lastDot = std::strrchr(fileStart, '.');
  // "." and ".." name directories, not files with an extension.
  if (std::strcmp(fileStart, ".") == 0 || std::strcmp(fileStart, "..") == 0) {
    fileStart += std::strlen(fileStart);
    lastDot = nullptr;
  }
  CopyCut(parts.directory, sizeof parts.directory, p, static_cast<size_t>(fileStart - p));
  const char* fileEnd = fileStart + std::strlen(fileStart);
  const char* nameEnd = lastDot ? lastDot : fileEnd;
  CopyCut(parts.name, sizeof parts.name, fileStart, static_cast<size_t>(nameEnd - fileStart));
  CopyCut(parts.extension, sizeof parts.extension, nameEnd, static_cast<size_t>(fileEnd - nameEnd));
}

void UpperCaseInPlace(char* text) {
  for (char* p = text; *p; ++p) {
    if (StartsShiftJisPair(p)) {
      ++p;
    } else {
      *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    }
  }
}

bool HasWildcard(const char* text) { return std::strpbrk(text, "*?") != nullptr; }
