// The stand-in PC-98: one global Machine that holds every device and service, built from a profile.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "pc98/core/clock.h"
#include "pc98/core/device_log.h"
#include "pc98/core/dma8237.h"
#include "pc98/core/far_heap.h"
#include "pc98/core/interrupts.h"
#include "pc98/core/interval_timer.h"
#include "pc98/core/memory.h"
#include "pc98/core/port_bus.h"
#include "pc98/core/profile.h"
#include "pc98/input/bus_mouse.h"
#include "pc98/input/keyboard_bios.h"
#include "pc98/machine/console.h"
#include "pc98/machine/dos_process.h"
#include "pc98/machine/ems_driver.h"
#include "pc98/machine/host_link.h"
#include "pc98/sound/audio_line.h"
#include "pc98/sound/cs4231.h"
#include "pc98/sound/pcm86_fifo.h"
#include "pc98/sound/wss_config.h"
#include "pc98/sound/ym2608.h"
#include "pc98/video/analogue_plane.h"
#include "pc98/video/character_generator.h"
#include "pc98/video/gd54xx/accelerator_board.h"
#include "pc98/video/graphics_gdc.h"
#include "pc98/video/text_screen.h"

struct Machine {
  explicit Machine(const Profile& profile, bool virtualClock);

  Profile profile;
  PortBus ports;
  Memory memory;
  FarHeap heap;
  Interrupts interrupts{memory};
  DosProcess process;
  Console console;
  Clock clock;
  std::unique_ptr<EmsDriver> ems;
  BusMouse busMouse{clock, interrupts.controllers};
  IntervalTimer intervalTimer{clock, interrupts.controllers, profile.clock8Mhz};
  KeyboardBios keyboard;
  // Display hardware (display_devices.h): the board is null when the profile has none. The text
  // screen shows what the console writes.
  TextScreen textScreen;
  std::unique_ptr<AcceleratorBoard> board;
  std::unique_ptr<AnaloguePlane> analoguePlane;
  std::unique_ptr<GraphicsGdc> gdc;
  std::unique_ptr<CharacterGenerator> characterGenerator;
  // Sound hardware (sound_devices.h): the system DMA controller, and the profile's board, whose
  // devices are null when it has another. The line output carries what the board plays.
  Dma8237 dma{memory};
  AudioLine audioLine;
  std::unique_ptr<Ym2608> opna;
  std::unique_ptr<Pcm86Fifo> pcm86;
  std::unique_ptr<WssConfig> wssConfig;
  std::unique_ptr<Cs4231> codec;

  // int 18h is shared by the keyboard and graphics BIOS; each device answers its AH values.
  std::map<uint8_t, InterruptHandler> bios18;
  // Devices raise their lines here for what came due by now: at every yield point (atYield), and
  // between yields at every interrupt point once machine time has moved on since the last step.
  std::vector<std::function<void(bool atYield)>> deviceSteps;
  uint64_t steppedAtMicros = 0;
  // Run at every yield point after the device steps, before interrupts are let in.
  std::vector<std::function<void()>> yieldHooks;
  // Devices that raise an interrupt at a machine time they know in advance (the interval timer)
  // say when: each answers the machine time of its next interrupt in microseconds, or
  // kNoDeadline. A front-end on the real clock sleeps no later than the earliest.
  std::vector<std::function<uint64_t()>> deadlineSources;
  // How often the program asked for the mouse buttons: beside the console's statusPolls, the sign
  // that it waits for input, where a menu waits for a button alone.
  uint64_t buttonPolls = 0;
  // Bytes the program's file reads took from the disk, as a disk light would show them.
  uint64_t fileBytesRead = 0;
  // The front-end running this machine, if any; it outlives the run and is not owned here.
  HostLink* host = nullptr;
  // DOS is not re-entrant: a DOS call from an interrupt handler may come while the program is
  // itself inside DOS, and is reported here.
  DeviceLog dosLog{"dos"};
};

Machine& TheMachine();
// Replaces the machine with a fresh one; the previous one and every device in it are gone.
Machine& BuildMachine(const Profile& profile, bool virtualClock = true);

// The earliest of the devices' deadlines, or kNoDeadline.
uint64_t NextDeadlineMicros();

// A yield point: time moves on, devices and the host get their turn, pending interrupts come in.
void MachineYield();
// The yield point of a read of the mouse buttons: counted in buttonPolls, then MachineYield.
void MachineButtonPoll();
// Runs the device steps at the present machine time.
void MachineStepDevices(Machine& m, bool atYield);
// An interrupt point, at every port access and DOS call: interrupts that are due by now come in,
// as they would between any two instructions, without time moving on. With time standing still
// since the last step the devices have nothing new to raise; what the program unblocked meanwhile
// (an unmask, an end of interrupt) still comes in.
inline void MachineInterruptPoint(Machine& m) {
  if (m.clock.NowMicros() != m.steppedAtMicros) MachineStepDevices(m, false);
  m.interrupts.Deliver();
}
// The entry of a DOS service the program calls (named for the report of one made by an interrupt
// handler): the front-end's turn, then an interrupt point.
void MachineDosCall(const char* service);
