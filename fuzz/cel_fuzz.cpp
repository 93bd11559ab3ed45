// The cel reader: the input is one cel file, named by three lines with two palette files, so that
// later lines share the stored copy or, for another palette base, store one of their own.
#include "fuzz_harness.h"
#include "kisswriter/kiss_writer.h"

namespace kw = kisswriter;

namespace {

constexpr char kCnf[] =
    "(640,400)\n%P.KCF\n%P.KCF\n"
    "#0 FUZZ.CEL *0 :0 1\n#1 FUZZ.CEL *1 :1\n#2 FUZZ.CEL *0\n"
    "$0 0,0 10,10 20,20\n$1 5,5 * 30,30\n";

std::string Palette() {
  const kw::Bytes p = kw::EncodePalette(kw::Palette::Make(24, 32, 1, [](int, int c) {
    return kw::Rgb{static_cast<uint8_t>(c * 8), 0, 0};
  }));
  return {p.begin(), p.end()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string palette = Palette();
  FuzzStart();
  ServeFile("FUZZ.CNF", kCnf);
  ServeFile("P.KCF", palette);
  ServeFile("FUZZ.CEL", InputText(data, size));
  LoadFuzzedSet("FUZZ.CNF");
  return 0;
}
