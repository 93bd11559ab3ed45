// The parser of headless input scripts: the input is a script's text.
#include <vector>

#include "fuzz_harness.h"
#include "host/headless/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<ScriptStep> steps;
  ParseScript(std::string(InputText(data, size)), steps);
  return 0;
}
