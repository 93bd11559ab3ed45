#include "pc98/machine/dos_process.h"

#include "pc98/machine/machine.h"

const char* DosGetEnv(const char* name) {
  auto& env = TheMachine().process.environment;
  auto it = env.find(name);
  return it == env.end() ? nullptr : it->second.c_str();
}

int DosAtExit(void (*action)()) {
  auto& actions = TheMachine().process.exitActions;
  if (actions.size() >= kExitActionLimit) return 1;
  actions.push_back(action);
  return 0;
}

void DosExit(int status) {
  auto& actions = TheMachine().process.exitActions;
  while (!actions.empty()) {
    auto action = actions.back();
    actions.pop_back();
    action();
  }
  throw ProgramExit{status};
}
