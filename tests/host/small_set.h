// A set of one cel on a playfield of the width asked for, for the tests that run the program whole.
#pragma once

#include <cstdint>
#include <string>

#include "kisswriter/kiss_writer.h"

inline kisswriter::KissSet SmallSet(const std::string& cnfName, uint16_t width) {
  namespace kw = kisswriter;
  kw::KissSet set;
  set.cnfName = cnfName;
  set.cnf.Playfield(width, 400).Palette("P.KCF");
  set.cnf.Cel({.object = 0, .file = "A.CEL"});
  const kw::Position positions[] = {{10, 20}};
  set.cnf.Set(0, positions);
  set.AddCel("A.CEL", kw::Cel::Filled(4, 8, 6, 1));
  set.AddPalette("P.KCF", kw::Palette::Make(12, 16, 1, [](int, int c) {
    return kw::Rgb{static_cast<uint8_t>(c * 16), 0, 0};
  }));
  return set;
}
