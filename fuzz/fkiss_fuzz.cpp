// The FKiSS parser: every line of the input becomes a ";@" line of a small set's configuration,
// which the load pass compiles.
#include "fuzz_harness.h"
#include "kisswriter/kiss_writer.h"

namespace kw = kisswriter;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const kw::KissSet set = [] {
    kw::KissSet s = kw::MakeTinySet(kw::LineEnd::kLf);
    s.cnfName = "FUZZ.CNF";
    return s;
  }();
  FuzzStart();
  std::string cnf = set.cnf.Text() + ";@EventHandler\n;@";
  for (char c : InputText(data, size)) cnf += c == '\n' ? std::string("\n;@") : std::string(1, c);
  for (const auto& [name, bytes] : set.files) ServeFile(name, std::string(bytes.begin(), bytes.end()));
  ServeFile(set.cnfName, cnf);
  LoadFuzzedSet(set.cnfName);
  return 0;
}
