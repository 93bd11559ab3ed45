#include "pc98/machine/display_devices.h"

#include "pc98/machine/machine.h"

void InstallDisplayDevices(Machine& m) {
  m.memory.MapDevice(TextScreen::kSegmentStart, TextScreen::kSize, &m.textScreen);
  m.console.screen = &m.textScreen;

  m.analoguePlane = std::make_unique<AnaloguePlane>(m.profile.analoguePlane);
  m.memory.MapDevice(AnaloguePlane::kSegmentStart, AnaloguePlane::kSize, m.analoguePlane.get());
  m.analoguePlane->MapPorts(m.ports);

  if (m.profile.board != BoardKind::None) {
    m.board = std::make_unique<AcceleratorBoard>(m.profile, m.clock);
    m.board->Install(m.ports);
    m.analoguePlane->SetExpansion(&m.board->Chip().Window());
  }

  m.gdc = std::make_unique<GraphicsGdc>(m.clock, m.memory);
  m.gdc->MapPorts(m.ports);
  GraphicsGdc* gdc = m.gdc.get();
  m.bios18[0x40] = [gdc](Registers& r) { gdc->DisplayOn(r); };
  m.bios18[0x41] = [gdc](Registers& r) { gdc->DisplayOff(r); };

  m.characterGenerator = std::make_unique<CharacterGenerator>();
  m.characterGenerator->Install(m.ports);
}
