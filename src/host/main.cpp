// Assembles MODAVU: takes the host options, builds the stand-in machine, runs the program in a
// window or headless.
#include <langinfo.h>
#include <unistd.h>

#include <climits>
#include <clocale>
#include <cstring>
#include <cstdio>

#include <filesystem>
#include <memory>

#include "host/headless/audio_capture.h"
#include "host/run/exit_signals.h"
#include "host/headless/headless_link.h"
#include "host/run/host_options.h"
#include "host/headless/input_script.h"
#include "host/run/program_runner.h"
#include "host/pages/recent_sets.h"
#include "host/sdl/sdl_audio.h"
#include "host/sdl/sdl_window.h"
#include "host/pages/window_runs.h"
#include "pc98/machine/machine.h"

namespace {

std::string ExecutablePath(const char* argv0) {
  char path[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return argv0;
  path[n] = '\0';
  return path;
}

// The terminal's character set, when the console must convert to something other than UTF-8.
std::string TerminalCharset() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  if (!codeset || !std::strcmp(codeset, "UTF-8") || !std::strcmp(codeset, "ANSI_X3.4-1968")) return "";
  return codeset;
}

int RunWith(HostLink& link, const std::vector<std::string>& programArgs) {
  TheMachine().host = &link;
  int status = RunProgram(programArgs);
  TheMachine().host = nullptr;
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  HostOptions options;
  std::string error = ParseHostOptions(argc, argv, ExecutablePath(argv[0]), options);
  if (!error.empty()) {
    std::fprintf(stderr, "modavu: %s\n", error.c_str());
    return 2;
  }
  if (options.version) {
    std::printf("MODAVU %s\n", MODAVU_VERSION);
    return 0;
  }
  if (options.help) {
    std::fputs(HostUsageText().c_str(), stdout);
    options.programArgs.resize(1);
    options.programArgs.push_back("/?");
  }
  std::vector<ScriptStep> script;
  if (!options.script.empty()) {
    if (std::string e = LoadScript(options.script, script); !e.empty()) {
      std::fprintf(stderr, "modavu: %s\n", e.c_str());
      return 2;
    }
  }
  // The files the user named are where the user is; the program changes directories as it runs.
  if (!options.screenshot.empty()) options.screenshot = std::filesystem::absolute(options.screenshot).string();
  if (!options.audioOut.empty()) options.audioOut = std::filesystem::absolute(options.audioOut).string();
  if (!options.open.empty()) {
    // As when the user starts modavu in the file's folder: a screenshot made for want of a
    // display lands there too.
    const std::filesystem::path folder = std::filesystem::path(options.open).parent_path();
    std::error_code ec;
    std::filesystem::current_path(folder, ec);
    if (ec) {
      std::fprintf(stderr, "modavu: cannot change into %s: %s\n", folder.c_str(), ec.message().c_str());
      return 2;
    }
  }

  bool headless =
      options.headless || options.help || !options.script.empty() || !options.screenshot.empty();
  std::unique_ptr<SdlWindow> window;
  bool noDisplay = false;
  if (!headless) {
    std::string reason;
    window = SdlWindow::Open(options.scale, options.fullscreen, reason);
    if (!window) {
      // Where the picture goes is said once there is one: a run that only prints (/?) shows none.
      noDisplay = true;
      options.screenshot = FallbackScreenshotPath();
      std::fprintf(stderr, "modavu: %s; the run goes on headless\n", reason.c_str());
    }
  }

  // After the window is open: these signals end the run the program's way, not SDL's.
  InstallExitSignals();
  RunSetting setting;
  setting.terminalCharset = TerminalCharset();
  std::unique_ptr<AudioCapture> capture;
  if (!options.audioOut.empty()) {
    capture = std::make_unique<AudioCapture>(options.audioOut);
    if (!capture->Ok()) {
      std::fprintf(stderr, "modavu: cannot write %s\n", options.audioOut.c_str());
      return 2;
    }
    setting.sinks.push_back(capture.get());
  }
  auto finishCapture = [&] {
    if (capture && !capture->Finish()) std::fprintf(stderr, "modavu: writing %s failed\n", options.audioOut.c_str());
  };
  if (window) {
    std::unique_ptr<SdlAudio> speaker = SdlAudio::Open();
    if (speaker) setting.sinks.push_back(speaker.get());
    // Only the window's runs are remembered: a headless or scripted run is no set a user looked at.
    RecentSets recent(RecentSetsFile());
    setting.recentSets = ExistingSets(recent.Load());
    setting.setShown = [&](const std::string& set) {
      if (std::string message = recent.Remember(set); !message.empty()) std::fprintf(stderr, "modavu: %s\n", message.c_str());
    };
    int status = RunInWindow(*window, options, setting);
    finishCapture();
    RaiseCaughtSignal();
    return status;
  }
  Prepare(BuildMachine(options.profile, true), setting);
  HeadlessLink link(std::move(script), options.screenshot);
  int status = RunWith(link, options.programArgs);
  Unplug(TheMachine(), setting);
  finishCapture();
  RaiseCaughtSignal();
  if (!options.screenshot.empty() && !noDisplay && !link.ScriptDone()) {
    std::fprintf(stderr, "modavu: the program ended before it showed a picture; no screenshot\n");
  } else if (noDisplay && link.ScreenshotWritten()) {
    std::fprintf(stderr, "modavu: screenshot written to %s\n", options.screenshot.c_str());
  }
  return status;
}
