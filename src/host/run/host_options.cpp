#include "host/run/host_options.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "host/run/set_words.h"

namespace {

// The file of --open after "--", where no word can read as an option.
std::string AddOpenedFile(HostOptions& options) {
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::absolute(options.open, ec);
  if (ec) return "--open: " + options.open + ": " + ec.message();
  options.open = file.lexically_normal().string();
  std::vector<std::string>& words = options.programArgs;
  if (std::find(words.begin() + 1, words.end(), kEndOfOptions) == words.end()) words.push_back(kEndOfOptions);
  words.push_back(options.open);
  return {};
}

}  // namespace

std::string ParseHostOptions(int argc, char** argv, const std::string& programPath, HostOptions& options) {
  options.programArgs = {programPath};
  for (int i = 1; i < argc; ++i) {
    std::string word = argv[i];
    if (word == kEndOfOptions) {
      options.programArgs.insert(options.programArgs.end(), argv + i, argv + argc);
      break;
    }
    if (word.rfind("--", 0) != 0 || NamesExistingSet(word)) {
      options.programArgs.push_back(word);
      continue;
    }
    std::string name = word, value;
    bool hasValue = false;
    if (auto eq = word.find('='); eq != std::string::npos) {
      name = word.substr(0, eq);
      value = word.substr(eq + 1);
      hasValue = true;
    }
    auto takeValue = [&]() -> bool {
      if (hasValue) return true;
      if (i + 1 >= argc) return false;
      value = argv[++i];
      return true;
    };
    if (name == "--help" || name == "--version" || name == "--headless" || name == "--fullscreen") {
      if (hasValue) return name + " takes no value";
      if (name == "--help") options.help = true;
      else if (name == "--version") options.version = true;
      else if (name == "--headless") options.headless = true;
      else options.fullscreen = true;
    } else if (name == "--script" || name == "--screenshot" || name == "--audio-out" || name == "--machine" ||
             name == "--scale" || name == "--open" || name == "--fkiss-level") {
      if (!takeValue()) return name + " needs a value";
      if (name == "--open") {
        // One launcher's file; a second would silently lose one of them.
        if (!options.open.empty()) return "--open takes one file";
        if (value.empty()) return "--open needs a value";
        options.open = value;
      } else if (name == "--fkiss-level") {
        if (value != "1" && value != "2" && value != "2.1" && value != "3" && value != "4") {
          return "--fkiss-level takes 1, 2, 2.1, 3 or 4";
        }
        // The program reads its level from the DOS environment, as a SET line of AUTOEXEC.BAT
        // would give it.
        options.profile.autoexecSet.emplace_back(kFkissLevelVariable, value);
      } else if (name == "--script") options.script = value;
      else if (name == "--screenshot") options.screenshot = value;
      else if (name == "--audio-out") options.audioOut = value;
      else if (name == "--scale") {
        char* end = nullptr;
        long n = std::strtol(value.c_str(), &end, 10);
        if (*end || n < 1 || n > 8) return "--scale takes a whole number from 1 to 8";
        options.scale = static_cast<int>(n);
      } else if (std::string error = ApplyProfileSettings(options.profile, value); !error.empty()) {
        return error;
      }
    } else {
      return "unknown host option " + name;
    }
  }
  return options.open.empty() ? "" : AddOpenedFile(options);
}

std::string HostUsageText() {
  std::string usage =
      "usage: modavu [host options] [/options] [--] [file.cnf] [file.lzh ...]\n"
      "\n"
      "host options:\n"
      "  --help                 this text, then the viewer's own options (/?)\n"
      "  --version              the version\n"
      "  --open FILE            open FILE from its own folder, FILE never read as an option\n"
      "                         (for launchers: Exec=modavu --open %f)\n"
      "  --                     the words after it are files, never options\n"
      "  --headless             run without a window, on a virtual clock\n"
      "  --script FILE          timed input and screenshots for a headless run\n"
      "  --screenshot FILE      take one picture once the set is shown, then quit\n"
      "  --audio-out FILE       write what the sound board plays to a WAV file\n"
      "  --machine KEY=VALUE,.. change the stand-in machine:\n";
  // The keys go under --machine, indented as its own part.
  const std::string keys = ProfileHelpText();
  for (size_t start = 0; start < keys.size();) {
    const size_t end = keys.find('\n', start);
    usage += "    " + keys.substr(start, end - start) + "\n";
    start = end == std::string::npos ? keys.size() : end + 1;
  }
  usage +=
      "  --fkiss-level L        run the sets' FKiSS scripts at level 1, 2, 2.1, 3 or 4 (default 4)\n"
      "  --scale N              window scale 1..8\n"
      "  --fullscreen           full-screen window\n"
      "\n"
      "On this machine's stand-in, /memspeed= (the board's memory clock) changes nothing, and the\n"
      "refresh rates of the /m= modes are not seen: the window shows every mode at the host's rate.\n";
  return usage;
}
