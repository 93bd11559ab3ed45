#include "host/headless/input_script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

namespace {

// Long enough for any scenario, short enough that a typo (an extra digit or two) stands out.
constexpr double kMaxWaitMicros = 3600e6;
constexpr int kMaxMove = 32767;
constexpr int kMaxPoint = 4095;

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The words of a line up to a word that begins with "#".
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) {
    if (w[0] == '#') break;
    words.push_back(w);
  }
  return words;
}

bool WholeNumber(const std::string& text, int low, int high, int& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && value >= low && value <= high;
}

// "250", "250ms", "1.5s".
bool Duration(const std::string& text, uint64_t& micros) {
  std::string t = Lower(text);
  double scale = 1000;
  if (t.size() > 2 && t.ends_with("ms")) {
    t.resize(t.size() - 2);
  } else if (t.size() > 1 && t.ends_with("s")) {
    t.resize(t.size() - 1);
    scale = 1e6;
  }
  if (t.empty() || t.find_first_not_of("0123456789.") != std::string::npos) return false;
  char* end = nullptr;
  double value = std::strtod(t.c_str(), &end);
  if (*end || value * scale > kMaxWaitMicros) return false;
  micros = static_cast<uint64_t>(std::llround(value * scale));
  return true;
}

bool Control(const std::string& word, ScriptControl& control) {
  static const std::map<std::string, ScriptControl> kNames = {
      {"left", ScriptControl::Left},       {"right", ScriptControl::Right},
      {"shift", ScriptControl::Shift},     {"rollup", ScriptControl::RollUp},
      {"rolldown", ScriptControl::RollDown}};
  auto it = kNames.find(Lower(word));
  if (it == kNames.end()) return false;
  control = it->second;
  return true;
}

bool Key(const std::string& word, uint8_t& key) {
  static const std::map<std::string, uint8_t> kNames = {
      {"esc", 27}, {"bs", 8}, {"tab", 9}, {"enter", 13}, {"space", 32}, {"up", 0x0B}, {"down", 0x0A}};
  if (word.size() == 1) {
    key = static_cast<uint8_t>(word[0]);
    return true;
  }
  std::string name = Lower(word);
  if (auto it = kNames.find(name); it != kNames.end()) {
    key = it->second;
    return true;
  }
  if (name.size() == 6 && name.starts_with("ctrl-") && name[5] >= 'a' && name[5] <= 'z') {
    key = static_cast<uint8_t>(name[5] - 'a' + 1);
    return true;
  }
  int base = name.starts_with("0x") ? 16 : 10;
  const char* begin = name.data() + (base == 16 ? 2 : 0);
  const char* end = name.data() + name.size();
  int code = -1;
  auto [ptr, ec] = std::from_chars(begin, end, code, base);
  if (ec != std::errc() || ptr != end || begin == end || code < 0 || code > 255) return false;
  key = static_cast<uint8_t>(code);
  return true;
}

// One line's steps (none for a blank line or a comment), or the message for a malformed line.
std::string ParseLine(const std::string& line, int number, std::vector<ScriptStep>& steps) {
  std::vector<std::string> w = Words(line);
  if (w.empty()) return {};
  std::string command = Lower(w[0]);
  ScriptStep step;
  step.line = number;
  auto arity = [&](size_t n, const char* usage) -> std::string {
    return w.size() == n + 1 ? std::string() : "\"" + command + "\" takes " + usage;
  };

  if (command == "wait") {
    if (auto e = arity(1, "a time: 250, 250ms or 1.5s"); !e.empty()) return e;
    if (!Duration(w[1], step.micros)) return "not a time: \"" + w[1] + "\" (250, 250ms or 1.5s)";
    step.action = ScriptAction::Wait;
  } else if (command == "move" || command == "moveto") {
    bool absolute = command == "moveto";
    if (auto e = arity(2, absolute ? "a point: X Y" : "a movement: DX DY"); !e.empty()) return e;
    int low = absolute ? 0 : -kMaxMove, high = absolute ? kMaxPoint : kMaxMove;
    if (!WholeNumber(w[1], low, high, step.x) || !WholeNumber(w[2], low, high, step.y)) {
      return "\"" + command + "\" takes two whole numbers from " + std::to_string(low) + " to " +
             std::to_string(high);
    }
    step.action = absolute ? ScriptAction::MoveTo : ScriptAction::Move;
  } else if (command == "press" || command == "release" || command == "click") {
    bool click = command == "click";
    if (auto e = arity(1, click ? "a button: left or right" : "left, right, shift, rollup or rolldown");
        !e.empty()) {
      return e;
    }
    bool known = Control(w[1], step.control);
    if (!known || (click && step.control != ScriptControl::Left && step.control != ScriptControl::Right)) {
      return "\"" + command + "\" of what? \"" + w[1] + "\"";
    }
    step.action = command == "release" ? ScriptAction::Release : ScriptAction::Press;
    if (click) {
      steps.push_back(step);
      step.action = ScriptAction::Release;
    }
  } else if (command == "key") {
    if (auto e = arity(1, "one key: esc, ctrl-z, a character or a code"); !e.empty()) return e;
    if (!Key(w[1], step.key)) return "not a key: \"" + w[1] + "\"";
    step.action = ScriptAction::Key;
  } else if (command == "screenshot") {
    if (auto e = arity(1, "a file name"); !e.empty()) return e;
    step.action = ScriptAction::Screenshot;
    step.file = w[1];
  } else {
    return "unknown step \"" + w[0] + "\"";
  }
  steps.push_back(step);
  return {};
}

std::string TooLarge(const std::string& path) {
  return "the script " + path + " is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB";
}

// The text of a regular file of at most kMaxScriptBytes, or the message why not. The file is opened
// without waiting (a pipe would wait for a writer) and looked at before anything is read from it.
std::string ReadScriptFile(const std::string& path, std::string& text) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return "can't read the script " + path;
  struct stat st {};
  std::string error;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "the script " + path + " is not a file";
  } else if (static_cast<uint64_t>(st.st_size) > kMaxScriptBytes) {
    error = TooLarge(path);
  } else {
    // Up to one byte past the limit, so that a file that grew since is refused too.
    text.resize(kMaxScriptBytes + 1);
    size_t got = 0;
    ssize_t n = 0;
    while (got < text.size() && (n = read(fd, text.data() + got, text.size() - got)) > 0) got += static_cast<size_t>(n);
    text.resize(got);
    if (n < 0) error = "can't read the script " + path;
    else if (got > kMaxScriptBytes) error = TooLarge(path);
  }
  close(fd);
  return error;
}

}  // namespace

std::string ParseScript(const std::string& text, std::vector<ScriptStep>& steps) {
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (std::string e = ParseLine(line, number, steps); !e.empty()) {
      return "line " + std::to_string(number) + ": " + e;
    }
  }
  return {};
}

std::string LoadScript(const std::string& path, std::vector<ScriptStep>& steps) {
  std::string text;
  if (std::string e = ReadScriptFile(path, text); !e.empty()) return e;
  if (std::string e = ParseScript(text, steps); !e.empty()) return path + ": " + e;
  for (ScriptStep& step : steps) {
    if (step.action == ScriptAction::Screenshot) step.file = std::filesystem::absolute(step.file).string();
  }
  return {};
}
