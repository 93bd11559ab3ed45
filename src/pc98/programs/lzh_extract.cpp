#include "pc98/programs/lzh_extract.h"

#include <dirent.h>
#include <fcntl.h>
#include <lhasa.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>

#include "pc98/core/device_log.h"
#include "pc98/dos/dos_file.h"
#include "pc98/machine/dos_path.h"
#include "pc98/programs/lzh_header.h"
#include "pc98/core/sjis.h"

namespace {

constexpr size_t kChunk = 64 * 1024;
constexpr char kDirectoryMethod[] = "-lhd-", kStoredMethod[] = "-lh0-";

// The archive's bytes, mapped read-only for the run of one extraction.
class MappedArchive {
 public:
  explicit MappedArchive(const std::string& hostPath) {
    int fd = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
      device_ = st.st_dev;
      inode_ = st.st_ino;
      size_ = static_cast<size_t>(st.st_size);
      opened_ = true;
      if (size_) {
        void* m = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
        if (m == MAP_FAILED) opened_ = false;
        else bytes_ = static_cast<const uint8_t*>(m);
      }
    }
    close(fd);
  }
  ~MappedArchive() {
    if (bytes_) munmap(const_cast<uint8_t*>(bytes_), size_);
  }
  MappedArchive(const MappedArchive&) = delete;
  MappedArchive& operator=(const MappedArchive&) = delete;

  bool opened() const { return opened_; }
  const uint8_t* bytes() const { return bytes_; }
  size_t size() const { return size_; }
  // Whether hostPath names the archive being read (under any name).
  bool IsAt(const std::string& hostPath) const {
    struct stat st;
    return lstat(hostPath.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_;
  }

 private:
  dev_t device_ = 0;
  ino_t inode_ = 0;
  const uint8_t* bytes_ = nullptr;
  size_t size_ = 0;
  bool opened_ = false;
};

DeviceLog& DebugLog() {
  static DeviceLog log("lzh");
  return log;
}

struct DataSource {
  const uint8_t* next;
  size_t left;
};

size_t ReadData(void* buffer, size_t length, void* user) {
  auto* source = static_cast<DataSource*>(user);
  size_t n = length < source->left ? length : source->left;
  std::memcpy(buffer, source->next, n);
  source->next += n;
  source->left -= n;
  return n;
}

class Extraction {
 public:
  Extraction(const LzhExtractRequest& request, const std::string& hostDirectory)
      : request_(request), hostDirectory_(hostDirectory) {}

  int Run(const MappedArchive& archive);

 private:
  void Report(const std::string& name, const char* problem) {
    DosPrintf(DosStderr(), "%s: %s: %s\n", request_.programName.c_str(), name.c_str(), problem);
    failed_ = true;
  }
  // The name to write, or an empty string when the stored path must not be written (reported).
  std::string FlatName(const LzhEntry& entry);
  bool Wanted(const std::string& name) const;
  void ExtractEntry(const MappedArchive& archive, const LzhEntry& entry, const std::string& name);
  std::string HostFileFor(const std::string& name) const;

  const LzhExtractRequest& request_;
  std::string hostDirectory_;
  uint64_t written_ = 0;
  bool failed_ = false;
};

std::string Extraction::FlatName(const LzhEntry& entry) {
  const std::string& path = entry.path;
  if (entry.unixLink) return Report(path, "a link; refused"), "";
  if (!path.empty() && path[0] == '\\') return Report(path, "an absolute path; refused"), "";
  if (path.find(':') != std::string::npos) return Report(path, "a drive letter; refused"), "";
  if (path.find('\0') != std::string::npos) return Report(path, "a name with a NUL byte; refused"), "";
  // Components, with Shift-JIS pairs kept whole (a second byte may be 0x5C).
  std::string component, last;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '\\') {
      if (component == "..") return Report(path, "a \"..\" component; refused"), "";
      if (!component.empty()) last = component;
      component.clear();
      continue;
    }
    component += path[i];
    if (IsSjisLead(static_cast<unsigned char>(path[i])) && i + 1 < path.size()) component += path[++i];
  }
  if (last.empty() || last == ".") return "";  // a directory entry: nothing to write flat
  if (last.size() > NAME_MAX) return Report(path, "a name too long for this system; refused"), "";
  return last;
}

bool Extraction::Wanted(const std::string& name) const {
  if (request_.patterns.empty()) return true;
  for (const std::string& pattern : request_.patterns)
    if (MatchesDosPattern(name, pattern)) return true;
  return false;
}

// An existing file of that name in any case is written over, as DOS would.
std::string Extraction::HostFileFor(const std::string& name) const {
  std::string found = name;
  if (DIR* d = opendir(hostDirectory_.c_str())) {
    while (dirent* e = readdir(d))
      if (strcasecmp(e->d_name, name.c_str()) == 0) {
        found = e->d_name;
        break;
      }
    closedir(d);
  }
  return hostDirectory_ + "/" + found;
}

void Extraction::ExtractEntry(const MappedArchive& archive, const LzhEntry& entry, const std::string& name) {
  std::string method = entry.method;
  if (method == kDirectoryMethod) method = kStoredMethod;
  LHADecoderType* type = lha_decoder_for_name(method.data());
  if (!type) return Report(name, ("an unknown method " + entry.method + "; skipped").c_str());

  std::string hostFile = HostFileFor(name);
  // Cutting the archive short while its bytes are still read would end the run: an entry of its
  // own name becomes a new file under that name, and the old one is read to its end.
  if (archive.IsAt(hostFile) && unlink(hostFile.c_str()) != 0) return Report(name, "cannot be created");
  int fd = open(hostFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) close(fd);
    return Report(name, "cannot be created");
  }
  DataSource source{archive.bytes() + entry.dataOffset, static_cast<size_t>(entry.packedSize)};
  LHADecoder* decoder = lha_decoder_new(type, ReadData, &source, static_cast<size_t>(entry.originalSize));
  if (!decoder) {
    close(fd);
    return Report(name, "cannot be decoded (out of memory)");
  }
  std::vector<uint8_t> chunk(kChunk);
  bool writeFailed = false;
  for (size_t n; (n = lha_decoder_read(decoder, chunk.data(), chunk.size())) > 0;) {
    written_ += n;
    if (write(fd, chunk.data(), n) != static_cast<ssize_t>(n)) {
      writeFailed = true;
      break;
    }
  }
  bool complete = lha_decoder_get_length(decoder) == entry.originalSize;
  bool crcRight = !entry.hasCrc || lha_decoder_get_crc(decoder) == entry.crc;
  lha_decoder_free(decoder);
  if (close(fd) != 0) writeFailed = true;
  if (writeFailed) return Report(name, "write failed");
  if (!complete || !crcRight) Report(name, "CRC error; the file was written as decoded");
}

int Extraction::Run(const MappedArchive& archive) {
  uint64_t mostBytes = archive.size() * kLzhMostRatio;
  if (mostBytes > kLzhMostBytes) mostBytes = kLzhMostBytes;
  // Archives passed from hand to hand often carry many damaged headers whose entries are whole:
  // one line says how many, the names go to the debug list.
  int damagedHeaders = 0;
  LzhEntry entry;
  for (size_t offset = 0;; offset = entry.nextOffset) {
    LzhHeaderResult result = ReadLzhHeader(archive.bytes(), archive.size(), offset, entry);
    if (result == LzhHeaderResult::kEnd || result == LzhHeaderResult::kJunk) break;
    if (result == LzhHeaderResult::kTruncated) {
      Report(request_.archive, "the archive ends inside an entry; extraction stopped");
      break;
    }
    if (result == LzhHeaderResult::kUnsupported) {
      Report(request_.archive, "an unknown header level; extraction stopped");
      break;
    }
    if (entry.headerDamaged)
      DebugLog().Unexpected(request_.archive + ": " + entry.path + ": header checksum error; extracting anyway");
    std::string name = FlatName(entry);
    if (name.empty() || !Wanted(name)) continue;
    if (entry.method == kDirectoryMethod && entry.packedSize == 0) continue;
    if (entry.originalSize > mostBytes - written_) {
      Report(request_.archive, "would write more than 1 GiB or 200 times its own size; extraction stopped");
      break;
    }
    // Counted as extracted: an entry refused or stopped has a line of its own.
    if (entry.headerDamaged) ++damagedHeaders;
    ExtractEntry(archive, entry, name);
  }
  if (damagedHeaders == 1)
    DosPrintf(DosStderr(), "%s: %s: 1 entry with a header checksum error; extracted\n", request_.programName.c_str(),
              request_.archive.c_str());
  else if (damagedHeaders > 1)
    DosPrintf(DosStderr(), "%s: %s: %d entries with header checksum errors; extracted\n",
              request_.programName.c_str(), request_.archive.c_str(), damagedHeaders);
  return failed_ ? 1 : 0;
}

}  // namespace

int LzhExtract(const LzhExtractRequest& request) {
  std::string hostDirectory = ResolveDosPath(request.directory.empty() ? "." : request.directory);
  struct stat st;
  if (stat(hostDirectory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    DosPrintf(DosStderr(), "%s: %s: no such directory\n", request.programName.c_str(), request.directory.c_str());
    return 1;
  }
  MappedArchive archive(ResolveDosPath(request.archive));
  if (!archive.opened()) {
    DosPrintf(DosStderr(), "%s: %s: cannot open the archive\n", request.programName.c_str(), request.archive.c_str());
    return 1;
  }
  return Extraction(request, hostDirectory).Run(archive);
}
