#include "pc98/machine/sound_devices.h"

#include "pc98/machine/machine.h"

namespace {

// The jumper's setting as YM2608 port A reads it in bits 7-6, for each line it can select.
uint8_t JumperBits(int irqLine) {
  switch (irqLine) {
    case 13: return 1;
    case 10: return 2;
    case 12: return 3;
    default: return 0;  // IRQ 3
  }
}

void InstallBoard86(Machine& m) {
  m.opna = std::make_unique<Ym2608>(m.ports, JumperBits(m.profile.board86Irq));
  m.opna->MapPorts(m.ports, m.profile.board86Port);
  m.pcm86 = std::make_unique<Pcm86Fifo>(m.clock, m.interrupts.controllers, m.audioLine, m.profile.board86Irq,
                                        Pcm86Fifo::kBoardId);
  m.pcm86->MapPorts(m.ports);
}

void InstallWss(Machine& m) {
  m.wssConfig = std::make_unique<WssConfig>(m.profile.wssIrq, m.profile.wssDma, m.profile.wssIrqAt881E);
  m.wssConfig->MapPorts(m.ports);
  m.codec = std::make_unique<Cs4231>(m.clock, m.interrupts.controllers, m.dma, m.audioLine, *m.wssConfig);
  m.codec->MapPorts(m.ports);
  Cs4231* codec = m.codec.get();
  for (int channel = 0; channel < 4; ++channel)
    m.dma.ConnectRequest(channel, [codec, channel] { return codec->Requesting(channel); });
}

// A board stops at the frame that raised its interrupt; the handler runs then, as it would have
// on the machine, and the board plays on to the present. A handler that never comes (masked,
// interrupts off) does not hold the board: it raised its line once and plays on.
void StepSound(Machine& m) {
  constexpr int kMaxInterruptsPerYield = 64;
  for (int i = 0; i < kMaxInterruptsPerYield; ++i) {
    bool raised = (m.pcm86 && m.pcm86->Step()) || (m.codec && m.codec->Step());
    if (!raised) break;
    m.interrupts.Deliver();
  }
  m.audioLine.CatchUp(m.clock.NowMicros());
}

}  // namespace

void InstallSoundDevices(Machine& m) {
  m.dma.MapPorts(m.ports);
  if (m.profile.sound == SoundKind::Pc9801_86) InstallBoard86(m);
  if (m.profile.sound == SoundKind::Wss) InstallWss(m);
  m.deviceSteps.push_back([&m](bool) { StepSound(m); });
  // While a board plays to someone listening, the host takes its output in small steps, so that
  // a front-end that rests between deadlines still hears it without a gap.
  m.deadlineSources.push_back([&m] {
    constexpr uint64_t kFeedMicros = 10'000;
    return m.audioLine.Wanted() && m.audioLine.Playing() ? m.clock.NowMicros() + kFeedMicros : kNoDeadline;
  });
}
