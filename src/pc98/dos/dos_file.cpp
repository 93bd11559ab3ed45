#include "pc98/dos/dos_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <strings.h>
#include <string>
#include <vector>

#include "pc98/machine/dos_alias.h"
#include "pc98/machine/dos_path.h"
#include "pc98/machine/machine.h"
#include "pc98/machine/dos_environment.h"

namespace {
constexpr int kCtrlZ = 0x1A;
}

namespace {

// Handles 0 to 4 are the standard devices; files get the lowest free one above them.
constexpr uint16_t kFirstFileHandle = 5;

DosFile& ConsoleFile(int stream) {
  DosProcess& process = TheMachine().process;
  return stream == 1 ? process.consoleOut : process.consoleErr;
}

uint16_t TakeHandle(int descriptor) {
  auto& handles = TheMachine().process.fileHandles;
  uint16_t handle = kFirstFileHandle;
  while (handles.contains(handle)) ++handle;
  handles[handle] = descriptor;
  return handle;
}

int RawGetc(DosFile* f) {
  const int c = std::fgetc(f->host);
  if (c != EOF) ++TheMachine().fileBytesRead;
  return c;
}

// One character as the stream delivers it, with the text-mode translations.
int TextGetc(DosFile* f) {
  if (f->sawCtrlZ) return EOF;
  int c = RawGetc(f);
  if (!f->text) return c;
  if (c == kCtrlZ) {
    f->sawCtrlZ = true;
    return EOF;
  }
  if (c == '\r') {
    int next = RawGetc(f);
    if (next == '\n') return '\n';
    if (next != EOF) {
      std::ungetc(next, f->host);
      --TheMachine().fileBytesRead;  // read again with the next character
    }
  }
  return c;
}

void WriteBytes(DosFile* f, const char* data, size_t n) {
  if (f->console) {
    TheMachine().console.Write(f->consoleStream, data, n);
    return;
  }
  if (!f->text) {
    std::fwrite(data, 1, n, f->host);
    return;
  }
  for (size_t i = 0; i < n; ++i) {
    if (data[i] == '\n') std::fputc('\r', f->host);
    std::fputc(data[i], f->host);
  }
}

}  // namespace

DosFile* DosOpen(const char* path, const char* mode) {
  MachineDosCall("DosOpen");
  std::string host = ResolveDosPath(path);
  // DOS knows only files and directories: a directory, a device or a pipe answers as a missing
  // file does, which also keeps an open or a read from waiting for ever on a pipe or a device.
  struct stat st;
  if (stat(host.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return nullptr;
  std::string hostMode;
  bool binary = false;
  for (const char* m = mode; *m; ++m) {
    if (*m == 'b') binary = true;
    else if (*m != 't') hostMode += *m;
  }
  hostMode += 'b';
  FILE* f = std::fopen(host.c_str(), hostMode.c_str());
  if (!f) return nullptr;
  if (HostLink* link = TheMachine().host) link->OnFileOpened(host, mode);
  return new DosFile{f, !binary, false, 0, false, TakeHandle(fileno(f))};
}

int DosClose(DosFile* file) {
  MachineDosCall("DosClose");
  if (!file || file->console) return 0;
  TheMachine().process.fileHandles.erase(file->handle);
  // A write that failed earlier (a full disk) is reported here too, not only a failed last flush.
  bool failed = std::ferror(file->host) != 0;
  int result = std::fclose(file->host) != 0 || failed ? EOF : 0;
  delete file;
  return result;
}

char* DosGets(char* buffer, int n, DosFile* file) {
  MachineDosCall("DosGets");
  if (n <= 0) return nullptr;
  int i = 0;
  while (i < n - 1) {
    int c = TextGetc(file);
    if (c == EOF) break;
    buffer[i++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  buffer[i] = '\0';
  return i == 0 ? nullptr : buffer;
}

int DosGetc(DosFile* file) {
  MachineDosCall("DosGetc");
  return TextGetc(file);
}

size_t DosRead(void* buffer, size_t size, size_t count, DosFile* file) {
  MachineDosCall("DosRead");
  if (size == 0) return 0;
  if (!file->text) {
    const size_t got = std::fread(buffer, size, count, file->host);
    TheMachine().fileBytesRead += got * size;
    return got;
  }
  auto* out = static_cast<char*>(buffer);
  size_t total = size * count, got = 0;
  for (int c; got < total && (c = TextGetc(file)) != EOF;) out[got++] = static_cast<char>(c);
  return got / size;
}

size_t DosWrite(const void* buffer, size_t size, size_t count, DosFile* file) {
  MachineDosCall("DosWrite");
  WriteBytes(file, static_cast<const char*>(buffer), size * count);
  return !file->console && std::ferror(file->host) ? 0 : count;
}

int DosPuts(const char* text, DosFile* file) {
  MachineDosCall("DosPuts");
  WriteBytes(file, text, std::strlen(text));
  return 0;
}

int DosVprintf(DosFile* file, const char* format, va_list args) {
  MachineDosCall("DosVprintf");
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n < 0) return n;
  std::vector<char> text(static_cast<size_t>(n) + 1);
  std::vsnprintf(text.data(), text.size(), format, args);
  WriteBytes(file, text.data(), static_cast<size_t>(n));
  return n;
}

int DosPrintf(DosFile* file, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = DosVprintf(file, format, args);
  va_end(args);
  return n;
}

int DosFlush(DosFile* file) {
  MachineDosCall("DosFlush");
  if (file->console) return 0;
  return std::fflush(file->host) != 0 || std::ferror(file->host) ? EOF : 0;
}

int DosFileNo(DosFile* file) { return file->handle; }

int DosSeek(DosFile* file, long offset, int whence) {
  MachineDosCall("DosSeek");
  file->sawCtrlZ = false;
  return std::fseek(file->host, offset, whence);
}

long DosTell(DosFile* file) {
  MachineDosCall("DosTell");
  return std::ftell(file->host);
}

bool DosEof(DosFile* file) {
  MachineDosCall("DosEof");
  if (file->sawCtrlZ) return true;
  int c = std::fgetc(file->host);
  if (c == EOF) return true;
  std::ungetc(c, file->host);
  return false;
}

DosFile* DosStdout() { return &ConsoleFile(1); }
DosFile* DosStderr() { return &ConsoleFile(2); }

int DosRename(const char* from, const char* to) {
  MachineDosCall("DosRename");
  std::string hostTo = ResolveDosPath(to);
  // DOS refuses to rename onto an existing name; keeping that rule protects the target.
  if (access(hostTo.c_str(), F_OK) == 0) return -1;
  return std::rename(ResolveDosPath(from).c_str(), hostTo.c_str()) == 0 ? 0 : -1;
}

int DosDelete(const char* path) {
  MachineDosCall("DosDelete");
  std::string host = ResolveDosPath(path);
  struct stat st;
  // A link is a file entry of its own (as the directory search shows it): it goes, never what it
  // points to.
  if (lstat(host.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return unlink(host.c_str()) == 0 ? 0 : -1;
  if (stat(host.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  // A file its owner may not write is DOS's read-only file, which DOS refuses to delete (even
  // where the host, for root, would not).
  if (!(st.st_mode & S_IWUSR)) return -1;
  return unlink(host.c_str()) == 0 ? 0 : -1;
}

int DosMkdir(const char* path) {
  MachineDosCall("DosMkdir");
  return mkdir(ResolveDosPath(path).c_str(), 0777) == 0 ? 0 : -1;
}
int DosRmdir(const char* path) {
  MachineDosCall("DosRmdir");
  return rmdir(ResolveDosPath(path).c_str()) == 0 ? 0 : -1;
}
int DosChdir(const char* path) {
  MachineDosCall("DosChdir");
  return chdir(ResolveDosPath(path).c_str()) == 0 ? 0 : -1;
}
char* DosGetCwd(char* buffer, int size) {
  MachineDosCall("DosGetCwd");
  char host[PATH_MAX];
  if (!getcwd(host, sizeof host)) return nullptr;
  std::string shown = DosAliasPath(host);
  if (size <= 0 || shown.size() >= static_cast<size_t>(size)) return nullptr;
  std::memcpy(buffer, shown.c_str(), shown.size() + 1);
  return buffer;
}

// A link that points nowhere is still an entry that takes its name.
int DosAccess(const char* path) {
  MachineDosCall("DosAccess");
  struct stat st;
  return lstat(ResolveDosPath(path).c_str(), &st) == 0 ? 0 : -1;
}

char* DosTrueName(const char* path, char* buffer, int size) {
  MachineDosCall("DosTrueName");
  std::string shown;
  if (strncasecmp(path, kBuiltinDrive, sizeof kBuiltinDrive - 1) == 0) {
    shown = path;
    for (char& c : shown)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  } else {
    char host[PATH_MAX];
    if (!realpath(ResolveDosPath(path).c_str(), host)) return nullptr;
    shown = DosAliasPath(host);
  }
  if (size <= 0 || shown.size() >= static_cast<size_t>(size)) return nullptr;
  std::memcpy(buffer, shown.c_str(), shown.size() + 1);
  return buffer;
}
