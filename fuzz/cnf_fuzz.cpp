// The configuration reader, both passes: the input is the configuration, followed by the cel and
// palette files it names (see ServeFiles).
#include "fuzz_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzStart();
  ServeFiles("FUZZ.CNF", InputText(data, size));
  LoadFuzzedSet("FUZZ.CNF");
  return 0;
}
