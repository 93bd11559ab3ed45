// The LZH extractor of the built-in archivers: the input is an archive, unpacked into a folder.
#include <filesystem>

#include "fuzz_harness.h"
#include "pc98/programs/lzh_extract.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzStart();
  ServeFile("SET.LZH", InputText(data, size));
  std::filesystem::create_directory(FuzzFile("OUT"));
  LzhExtract({"LHA.EXE", FuzzFile("SET.LZH"), FuzzFile("OUT"), {}});
  return 0;
}
