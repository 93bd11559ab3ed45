#include "host/run/exit_signals.h"

#include <csignal>

#include "host/run/run_end.h"

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalStatusBase = 128;

volatile std::sig_atomic_t caughtSignal = 0;

void Catch(int signal) { caughtSignal = signal; }

}  // namespace

void InstallExitSignals() {
  struct sigaction action {};
  action.sa_handler = Catch;
  sigemptyset(&action.sa_mask);
  for (int s : kSignals) sigaction(s, &action, nullptr);
  // A file-size limit then fails the write as a full disk does, and the program takes its error
  // path (a save keeps the configuration) instead of dying in the middle of it.
  std::signal(SIGXFSZ, SIG_IGN);
}

void ExitOnCaughtSignal() {
  if (caughtSignal) EndRun(kSignalStatusBase + caughtSignal);
}

bool SignalCaught() { return caughtSignal != 0; }

void RaiseCaughtSignal() {
  if (!caughtSignal) return;
  int s = caughtSignal;
  std::signal(s, SIG_DFL);
  std::raise(s);
}
