#include "pc98/machine/machine.h"

#include <unistd.h>

#include <algorithm>

#include "pc98/machine/display_devices.h"
#include "pc98/machine/dos_environment.h"
#include "pc98/machine/dos_services.h"
#include "pc98/machine/input_devices.h"
#include "pc98/machine/sound_devices.h"

namespace {

constexpr uint32_t kHeapStart = 0x10000;
constexpr uint16_t kBiosSegment = 0xFD80;

std::unique_ptr<Machine>& Current() {
  static std::unique_ptr<Machine> machine;
  return machine;
}

}  // namespace

Machine::Machine(const Profile& p, bool virtualClock)
    : profile(p),
      heap(kHeapStart, std::min<uint32_t>(p.heapBytes, kConventionalEnd - kHeapStart)),
      clock(virtualClock) {}

Machine& TheMachine() {
  if (!Current()) BuildMachine(Profile{});
  return *Current();
}

Machine& BuildMachine(const Profile& profile, bool virtualClock) {
  Current().reset();
  Current() = std::make_unique<Machine>(profile, virtualClock);
  Machine& m = *Current();
  SetUpDosEnvironment(m.process);
  for (const auto& [name, value] : profile.autoexecSet) m.process.environment[name] = value;

  m.interrupts.controllers.MapPorts(m.ports);

  m.memory.Write8(kClockFamilyByte, profile.clock8Mhz ? 0x80 : 0x00);
  m.memory.Write8(kGraphicsStateByte, profile.graphicsOn ? 0x80 : 0x00);

  FarPtr bios18{0x0018, kBiosSegment};
  m.interrupts.RegisterService(bios18, [&m](Registers& r) {
    auto it = m.bios18.find(r.Ah());
    if (it != m.bios18.end()) it->second(r);
  });
  m.interrupts.SetVector(0x18, bios18);
  InstallDosServices(m);

  if (profile.emsPresent) {
    m.ems = std::make_unique<EmsDriver>(m.memory, m.interrupts, profile.emsFreePages, profile.emsVersion);
    m.ems->Install();
  }
  AttachInputDevices(m);
  IntervalTimer& timer = m.intervalTimer;
  timer.MapPorts(m.ports);
  m.deviceSteps.push_back([&timer](bool atYield) { timer.Step(atYield); });
  m.deadlineSources.push_back([&timer] { return timer.NextInterruptMicros(); });
  InstallDisplayDevices(m);
  InstallSoundDevices(m);
  return m;
}

uint64_t NextDeadlineMicros() {
  uint64_t next = kNoDeadline;
  for (auto& source : TheMachine().deadlineSources) next = std::min(next, source());
  return next;
}

void MachineStepDevices(Machine& m, bool atYield) {
  m.steppedAtMicros = m.clock.NowMicros();
  for (auto& step : m.deviceSteps) step(atYield);
}

void MachineYield() {
  Machine& m = TheMachine();
  m.clock.Tick();
  if (m.host) m.host->OnYield(m);
  MachineStepDevices(m, true);
  for (auto& hook : m.yieldHooks) hook();
  m.interrupts.Deliver();
}

void MachineDosCall(const char* service) {
  Machine& m = TheMachine();
  if (m.interrupts.Delivering()) m.dosLog.Unexpected(std::string(service) + " called by an interrupt handler");
  if (m.host) m.host->OnDosCall(m, service);
  MachineInterruptPoint(m);
}

void MachineButtonPoll() {
  ++TheMachine().buttonPolls;
  MachineYield();
}
