// The cel file reader. Each new cel file's pixels go to the pixel store as one run that starts at
// StoreCursor; cel lines that name a file stored before share its run through CelFileTable.
#include "cnf/cel_reader.h"

#include <cstdio>
#include <cstring>

#include "pc98/dos/dos_file.h"
#include "ems/work_buffers.h"
#include "cnf/cel_file_index.h"
#include "set/cnf_lexer.h"
#include "cnf/cnf_reader.h"
#include "set/set_data.h"
#include "startup/options.h"
#include "base/start_values.h"
#include "set/line_error.h"

PixelLocation StoreCursor;

namespace {

const StartValues kCelReaderStart(SetStartValues(), StoreCursor);

constexpr uint8_t kCelKind = 0x20;
constexpr size_t kHeaderBytes = 32;
constexpr size_t kOldHeaderBytes = 4;
// A chunk never passes the end of the window's third page, whatever offset it starts at.
constexpr uint32_t kChunkEnd = 3u * kEmsPageBytes;

struct CelGeometry {
  uint8_t depth = 4;
  uint16_t width = 0, height = 0, xOffset = 0, yOffset = 0;
};

uint16_t Word(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

// Reads the header of either layout and leaves the file at the first pixel byte. A file too
// short for its header reads the missing fields as 0. 0, or kCelBadFile.
int ReadHeader(DosFile* file, CelGeometry& cel) {
  uint8_t header[kHeaderBytes] = {};
  DosRead(header, 1, sizeof header, file);
  if (std::memcmp(header, "KiSS", 4) == 0) {
    if (header[4] != kCelKind) return kCelBadFile;
    cel.depth = header[5];
    cel.width = Word(header + 8);
    cel.height = Word(header + 10);
    cel.xOffset = Word(header + 12);
    cel.yOffset = Word(header + 14);
    DosSeek(file, kHeaderBytes, SEEK_SET);
  } else {
    cel.width = Word(header);
    cel.height = Word(header + 2);
    DosSeek(file, kOldHeaderBytes, SEEK_SET);
  }
  return 0;
}

// Bytes of the pixel part. The compositor knows only depths 4 and 8; any other depth stores
// nothing, so a strange header cannot claim store space it will never use.
uint32_t PixelBytes(const CelGeometry& cel) {
  uint32_t rowBytes = cel.depth == 4 ? (cel.width + 1u) / 2 : cel.depth == 8 ? cel.width : 0;
  return rowBytes * cel.height;
}

// A larger cel widens the playfield. Shared cels are checked too: a file stored for an earlier
// configuration must still widen the playfield of this one. A cel of another depth is never
// drawn, so a strange header cannot stretch the set to 65535 x 65535.
void WidenPlayfield(uint8_t depth, uint16_t width, uint16_t height) {
  if (depth != 4 && depth != 8) return;
  static const char kTooLarge[] = "セルのファイルが大きすぎます。画面を広げます。";
  if (width > PlayfieldWidth) {
    ReportLineError(kTooLarge);
    PlayfieldWidth = width;
  }
  if (height > PlayfieldHeight) {
    ReportLineError(kTooLarge);
    PlayfieldHeight = height;
  }
}

// Non-zero pixels move to the palette's place in the colour table (8-bit, wrapping); 0 stays
// transparent. Written without a branch, so that the loop runs in vector registers.
void Translate8Bit(const uint8_t* from, uint8_t* to, size_t n, uint16_t base) {
  auto shift = static_cast<uint8_t>(base - 1);
  for (size_t i = 0; i < n; ++i) to[i] = static_cast<uint8_t>(from[i] + (from[i] != 0 ? shift : 0));
}

// Copies n bytes from the file to the store at StoreCursor and moves the cursor past them, in
// chunks through the window. Bytes a short file does not give keep what the store held.
// False when the window cannot be reached.
bool CopyToStore(DosFile* file, uint32_t n, uint8_t depth, uint16_t base) {
  for (;;) {
    uint32_t room = kChunkEnd - StoreCursor.offset;
    uint32_t chunk = n < room ? n : room;
    EmsMapWindow(EmsHandle, StoreCursor.page, EmsPagesAllocated);
    uint8_t* window = EmsWindow();
    if (!window) return false;
    uint8_t* target = window + StoreCursor.offset;
    if (depth == 4) {
      DosRead(target, 1, chunk, file);
    } else {
      uint8_t* scratch = WorkBuffer(0);
      size_t got = DosRead(scratch, 1, chunk, file);
      Translate8Bit(scratch, target, got, base);
    }
    n -= chunk;
    if (chunk == room) {
      StoreCursor.page = static_cast<uint16_t>(StoreCursor.page + 3);
      StoreCursor.offset = 0;
      continue;
    }
    uint32_t offset = StoreCursor.offset + chunk;
    StoreCursor.page = static_cast<uint16_t>(StoreCursor.page + offset / kEmsPageBytes);
    StoreCursor.offset = static_cast<uint16_t>(offset % kEmsPageBytes);
    return true;
  }
}

void PutGeometry(CelRecord& cel, const CelFileRecord& file) {
  cel.pixelOffset = file.pixelOffset;
  cel.pixelPage = file.pixelPage;
  cel.depth = file.depth;
  cel.xOffset = file.xOffset;
  cel.yOffset = file.yOffset;
  cel.width = file.width;
  cel.height = file.height;
}

// A new run: the file's geometry, placed at the store cursor.
void PutGeometry(CelRecord& cel, const CelGeometry& geometry, uint8_t paletteFile) {
  cel.depth = geometry.depth;
  cel.width = geometry.width;
  cel.height = geometry.height;
  cel.xOffset = geometry.xOffset;
  cel.yOffset = geometry.yOffset;
  cel.paletteFile = paletteFile;
  cel.pixelOffset = StoreCursor.offset;
  cel.pixelPage = StoreCursor.page;
}

uint16_t PaletteBase(uint8_t paletteFile) {
  return paletteFile < kMaxPaletteFiles ? PaletteTable[paletteFile] : 1;
}

void PutRecord(CelFileRecord& record, const CelRecord& cel) {
  record.depth = cel.depth;
  record.pixelPage = cel.pixelPage;
  record.pixelOffset = cel.pixelOffset;
  record.xOffset = cel.xOffset;
  record.yOffset = cel.yOffset;
  record.width = cel.width;
  record.height = cel.height;
  record.paletteBase = PaletteBase(cel.paletteFile);
}

// Grows the store by the pages the run reaches past the cursor's page and copies the pixels.
int StorePixels(DosFile* file, const CelGeometry& geometry, uint16_t base) {
  uint32_t size = PixelBytes(geometry);
  // The scratch buffer for 8-bit translation is checked before the store grows for nothing.
  if (size > 0 && geometry.depth != 4 && WorkBufferCount == 0) {
    DosPrintf(DosStderr(), "Not enough memory\n");
    return kCelBadFile;
  }
  // 64-bit, so that a 65535 x 65535 cel cannot wrap into a small page count.
  uint64_t newPages = (static_cast<uint64_t>(StoreCursor.offset) + size) / kEmsPageBytes;
  if (newPages > 0xFFFF || EmsGrow(EmsHandle, static_cast<int32_t>(newPages)) != 0) {
    DosPrintf(DosStderr(), "EMS not enough\n");
    return kCelEmsFull;
  }
  EmsPagesAllocated = static_cast<uint16_t>(EmsPagesAllocated + newPages);
  if (!CopyToStore(file, size, geometry.depth, base)) {
    DosPrintf(DosStderr(), "EMS not enough\n");
    return kCelEmsFull;
  }
  return kCelStored;
}

}  // namespace

int ReadCelFile(uint16_t celIndex, const char* directory, const char* fileName, uint8_t paletteFile) {
  // Only for a record the counting pass allocated.
  if (!CelTable || celIndex >= CelTableSize) return kCelBadFile;
  if (EmsPagesAllocated == 0) {
    StoreCursor = {};
    EmsPagesAllocated = 1;
  }
  char name[kNameBufferSize];
  std::snprintf(name, sizeof name, "%s", fileName);
  UpperCaseAscii(name);
  // A name outside the set directory, or not a .CEL name, may collide with another file of the
  // same name, so sharing ends for the run. "/" separates directories on this machine too.
  if (!std::strstr(name, ".CEL") || std::strchr(name, '\\') || std::strchr(name, '/'))
    ViewerFlags |= kFlagNoCelFileTable;

  CelRecord& cel = CelTable[celIndex];
  bool useTable = !(ViewerFlags & kFlagNoCelFileTable);
  if (useTable) {
    int shared = FindCelFile(name, PaletteBase(paletteFile));
    if (shared >= 0) {
      PutGeometry(cel, CelFileTable[shared]);
      cel.paletteFile = paletteFile;
      cel.celFileNumber = static_cast<uint16_t>(shared);
      WidenPlayfield(cel.depth, cel.width, cel.height);
      return kCelStored;
    }
  }
  // A file the table has no record for, or whose name a record cannot hold, is stored on its own.
  bool inTable = useTable && CelFileCount < CelFileTableSize && std::strlen(name) <= kCelFileNameChars;
  if (inTable) std::memcpy(CelFileTable[CelFileCount].name, name, std::strlen(name) + 1);

  char path[kPathBufferSize];
  if (!JoinSetPath(path, directory, name)) {
    ReportLineError("File name too long");
    LoadWarnings |= kWarnUnloadedCels;
    return kCelNotOpened;
  }
  DosFile* file = DosOpen(path, "rb");
  if (!file) {
    DosPrintf(DosStderr(), "'%s' Open error!\n", path);
    LoadWarnings |= kWarnUnloadedCels;
    return kCelNotOpened;
  }
  CelGeometry geometry;
  if (ReadHeader(file, geometry) != 0) {
    ReportLineError("Bad Cel file");
    DosClose(file);
    return kCelBadFile;
  }
  PutGeometry(cel, geometry, paletteFile);
  cel.celFileNumber = useTable && !inTable ? kNoCelFile : CelFileCount;
  if (inTable) PutRecord(CelFileTable[CelFileCount], cel);
  WidenPlayfield(cel.depth, cel.width, cel.height);

  int result = StorePixels(file, geometry, PaletteBase(paletteFile));
  DosClose(file);
  if (result != kCelStored) return result;
  if (inTable || !useTable) ++CelFileCount;
  return kCelStored;
}
