#include "host/exit_signals.h"

#include <csignal>

#include "pc98/dos_process.h"

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalStatusBase = 128;

volatile std::sig_atomic_t caughtSignal = 0;
bool exiting = false;

void Catch(int signal) { caughtSignal = signal; }

}  // namespace

void InstallExitSignals() {
  struct sigaction action {};
  action.sa_handler = Catch;
  sigemptyset(&action.sa_mask);
  for (int s : kSignals) sigaction(s, &action, nullptr);
}

void ExitOnCaughtSignal() {
  // The exit actions themselves yield; they must not be started twice.
  if (!caughtSignal || exiting) return;
  exiting = true;
  DosExit(kSignalStatusBase + caughtSignal);
}

void RaiseCaughtSignal() {
  if (!caughtSignal) return;
  int s = caughtSignal;
  std::signal(s, SIG_DFL);
  std::raise(s);
}
