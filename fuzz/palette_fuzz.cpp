// The palette reader: the input is one palette file, read first (keeping every colour) and again
// as a later file (appended at its base), with 4-bit and 8-bit cels that use it.
#include "fuzz_harness.h"
#include "kisswriter/kiss_writer.h"

namespace kw = kisswriter;

namespace {

constexpr char kCnf[] = "%FUZZ.KCF\n%FUZZ.KCF\n#0 A.CEL *0\n#1 B.CEL *1\n$0 0,0 8,8\n";

std::string Cel(uint8_t depth) {
  kw::Cel cel = kw::Cel::Filled(depth, 4, 2);
  cel.pixels = {1, 2, 3, 15, 0, 16, 128, 255};
  const kw::Bytes b = kw::EncodeCel(cel);
  return {b.begin(), b.end()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string cel4 = Cel(4), cel8 = Cel(8);
  FuzzStart();
  ServeFile("FUZZ.CNF", kCnf);
  ServeFile("A.CEL", cel4);
  ServeFile("B.CEL", cel8);
  ServeFile("FUZZ.KCF", InputText(data, size));
  LoadFuzzedSet("FUZZ.CNF");
  return 0;
}
