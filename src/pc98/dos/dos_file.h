// DOS file services as the program's C library offers them: streams in text or binary mode over
// the host file system, and the console streams. Each service is a DOS call (MachineDosCall), at
// which interrupts that are due come in.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>

struct DosFile;

// mode as for fopen: "r", "w", "a", with "b" for binary and "+" for update. Text mode turns CR LF
// into LF on reading and stops at ^Z, and writes LF as CR LF. Null when the file does not open.
DosFile* DosOpen(const char* path, const char* mode);
int DosClose(DosFile* file);

// fgets: at most n - 1 characters, up to and including a line feed. Null at end of file.
char* DosGets(char* buffer, int n, DosFile* file);
int DosGetc(DosFile* file);
size_t DosRead(void* buffer, size_t size, size_t count, DosFile* file);
size_t DosWrite(const void* buffer, size_t size, size_t count, DosFile* file);
int DosPuts(const char* text, DosFile* file);
int DosPrintf(DosFile* file, const char* format, ...) __attribute__((format(printf, 2, 3)));
int DosVprintf(DosFile* file, const char* format, va_list args);
// fflush: what the stream holds goes to DOS. 0, or EOF when a write failed.
int DosFlush(DosFile* file);
// fileno: the stream's DOS handle, for the handle services of int 21h (dos_services.h).
int DosFileNo(DosFile* file);
int DosSeek(DosFile* file, long offset, int whence);
long DosTell(DosFile* file);
bool DosEof(DosFile* file);

// The console: standard output and standard error, converted from Shift-JIS for the terminal.
DosFile* DosStdout();
DosFile* DosStderr();

// Other file system services. 0 = done, -1 = failed, as the C library answers. A host file that
// its owner may not write is a read-only file: DosDelete refuses it, as DOS does.
int DosRename(const char* from, const char* to);
int DosDelete(const char* path);
int DosMkdir(const char* path);
int DosRmdir(const char* path);
int DosChdir(const char* path);
// getcwd: the current directory as DOS shows it (long names by their aliases); null when it
// does not fit in size bytes.
char* DosGetCwd(char* buffer, int size);
// access(path, 0): 0 when a file or directory of that name exists (a link, wherever it points).
int DosAccess(const char* path);
// TRUENAME (function 60h): the full path of an existing file or directory with every "." and ".."
// and every substituted folder resolved (on the host: links followed), as DOS shows it; a path on
// the built-in programs' drive is its own true name. Null when the path does not exist or the
// name does not fit in size bytes.
char* DosTrueName(const char* path, char* buffer, int size);
