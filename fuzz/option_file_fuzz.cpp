// The option file reader: the input is the option file beside the program.
#include "fuzz_harness.h"
#include "startup/options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzStart();
  ServeFile("MODAVU.CFG", InputText(data, size));
  ReadOptionFile(FuzzFile("MODAVU.EXE").c_str());
  return 0;
}
