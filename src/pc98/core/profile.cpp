#include "pc98/core/profile.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

namespace {

bool ReadNumber(const std::string& text, long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 0);
  return *end == '\0';
}

bool ReadBool(const std::string& text, bool& value) {
  if (text == "1" || text == "yes" || text == "on" || text == "true") return value = true, true;
  if (text == "0" || text == "no" || text == "off" || text == "false") return !(value = false);
  return false;
}

using Setter = std::function<bool(Profile&, const std::string&)>;

template <typename T>
Setter NumberSetter(T Profile::*field, long low, long high) {
  return [=](Profile& p, const std::string& v) {
    long n;
    if (!ReadNumber(v, n) || n < low || n > high) return false;
    p.*field = static_cast<T>(n);
    return true;
  };
}

Setter OneOfSetter(uint8_t Profile::*field, std::initializer_list<long> allowed) {
  std::vector<long> values(allowed);
  return [=](Profile& p, const std::string& v) {
    long n;
    if (!ReadNumber(v, n) || std::find(values.begin(), values.end(), n) == values.end()) return false;
    p.*field = static_cast<uint8_t>(n);
    return true;
  };
}

Setter BoolSetter(bool Profile::*field) {
  return [=](Profile& p, const std::string& v) { return ReadBool(v, p.*field); };
}

const std::map<std::string, Setter>& Setters() {
  static const std::map<std::string, Setter> setters = {
      {"ems", BoolSetter(&Profile::emsPresent)},
      {"ems-version", [](Profile& p, const std::string& v) {
         if (v == "4.0") return p.emsVersion = 0x40, true;
         if (v == "3.2") return p.emsVersion = 0x32, true;
         return false;
       }},
      {"ems-pages", NumberSetter(&Profile::emsFreePages, 0, 32767)},
      {"board", [](Profile& p, const std::string& v) {
         static const std::map<std::string, BoardKind> kinds = {
             {"none", BoardKind::None},       {"id", BoardKind::IdRegister},
             {"control", BoardKind::ControlRegister}, {"wab-ep", BoardKind::WabEp},
             {"ga-98nb", BoardKind::Ga98Nb}};
         auto it = kinds.find(v);
         if (it == kinds.end()) return false;
         p.board = it->second;
         return true;
       }},
      {"board-offset", [](Profile& p, const std::string& v) {
         long n;
         if (!ReadNumber(v, n) || n < 0 || n > 14 || n % 2) return false;
         p.boardOffset = static_cast<uint8_t>(n);
         return true;
       }},
      {"chip", [](Profile& p, const std::string& v) {
         long n;
         if (!ReadNumber("0x" + v, n) || (n != 0x5426 && n != 0x5428 && n != 0x5430 && n != 0x5434))
           return false;
         p.chip = static_cast<uint16_t>(n);
         return true;
       }},
      {"vram", [](Profile& p, const std::string& v) {
         long n;
         if (!ReadNumber(v, n) || (n != 1 && n != 2 && n != 4)) return false;
         p.vramMegabytes = static_cast<uint8_t>(n);
         return true;
       }},
      {"sound", [](Profile& p, const std::string& v) {
         if (v == "none") return p.sound = SoundKind::None, true;
         if (v == "86") return p.sound = SoundKind::Pc9801_86, true;
         if (v == "wss") return p.sound = SoundKind::Wss, true;
         return false;
       }},
      {"86-port", [](Profile& p, const std::string& v) {
         long n;
         if (!ReadNumber("0x" + v, n) || (n != 0x188 && n != 0x288 && n != 0x088)) return false;
         p.board86Port = static_cast<uint16_t>(n);
         return true;
       }},
      {"86-irq", OneOfSetter(&Profile::board86Irq, {3, 10, 12, 13})},
      {"wss-dma", OneOfSetter(&Profile::wssDma, {0, 1, 3})},
      {"wss-irq", OneOfSetter(&Profile::wssIrq, {3, 6, 10, 12})},
      {"wss-irq-port", [](Profile& p, const std::string& v) {
         if (v == "f40") return p.wssIrqAt881E = false, true;
         if (v == "881e") return p.wssIrqAt881E = true, true;
         return false;
       }},
      {"clock", [](Profile& p, const std::string& v) {
         if (v == "8") return p.clock8Mhz = true, true;
         if (v == "5" || v == "10") return !(p.clock8Mhz = false);
         return false;
       }},
      {"heap", [](Profile& p, const std::string& v) {
         long n;
         if (!ReadNumber(v, n) || n < 0 || n > 576) return false;
         p.heapBytes = static_cast<uint32_t>(n) * 1024;
         return true;
       }},
      {"graphics", BoolSetter(&Profile::graphicsOn)},
      {"analogue", BoolSetter(&Profile::analoguePlane)},
      {"archivers", BoolSetter(&Profile::builtinArchivers)},
  };
  return setters;
}

}  // namespace

std::string ApplyProfileSettings(Profile& profile, const std::string& settings) {
  std::stringstream items(settings);
  std::string item;
  while (std::getline(items, item, ',')) {
    if (item.empty()) continue;
    auto eq = item.find('=');
    if (eq == std::string::npos) return "machine setting without a value: " + item;
    std::string key = item.substr(0, eq), value = item.substr(eq + 1);
    auto it = Setters().find(key);
    if (it == Setters().end()) return "unknown machine setting: " + key;
    if (!it->second(profile, value)) return "bad value for machine setting " + key + ": " + value;
  }
  return {};
}

const char* ProfileHelpText() {
  return "  ems=0|1            expanded memory driver present (default 1)\n"
         "  ems-version=4.0|3.2\n"
         "  ems-pages=N        free 16 KB EMS pages (default 2048)\n"
         "  board=none|id|control|wab-ep|ga-98nb   accelerator board (default id)\n"
         "  board-offset=N     even I/O offset 0..14 (default 0)\n"
         "  chip=5426|5428|5430|5434               (default 5434)\n"
         "  vram=1|2|4         MB of display memory (default 4)\n"
         "  sound=none|86|wss  sound board (default 86)\n"
         "  86-port=188|288|088  the PC-9801-86 board's YM2608 ports (default 188)\n"
         "  86-irq=3|10|12|13  the PC-9801-86 board's interrupt jumper (default 12)\n"
         "  wss-dma=0|1|3      the WSS codec's DMA channel (default 1)\n"
         "  wss-irq=3|6|10|12  the WSS codec's interrupt line (default 12)\n"
         "  wss-irq-port=f40|881e  where the WSS board reports its line (default f40)\n"
         "  clock=5|8|10       clock family (default 10)\n"
         "  heap=KB            conventional memory for the far heap (default 560)\n"
         "  graphics=0|1, analogue=0|1   the PC-98's own display state at start\n"
         "  archivers=0|1      built-in LHE.COM, LFD.EXE, LHA.EXE (default 1)\n";
}
