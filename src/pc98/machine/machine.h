// The stand-in PC-98: one global Machine that holds every device and service, built from a profile.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "pc98/video/gd54xx/accelerator_board.h"
#include "pc98/sound/audio_line.h"
#include "pc98/video/analogue_plane.h"
#include "pc98/input/bus_mouse.h"
#include "pc98/video/character_generator.h"
#include "pc98/core/clock.h"
#include "pc98/machine/console.h"
#include "pc98/sound/cs4231.h"
#include "pc98/core/dma8237.h"
#include "pc98/machine/dos_process.h"
#include "pc98/machine/ems_driver.h"
#include "pc98/core/far_heap.h"
#include "pc98/video/graphics_gdc.h"
#include "pc98/machine/host_link.h"
#include "pc98/core/interrupts.h"
#include "pc98/core/interval_timer.h"
#include "pc98/input/keyboard_bios.h"
#include "pc98/core/memory.h"
#include "pc98/core/port_bus.h"
#include "pc98/sound/pcm86_fifo.h"
#include "pc98/core/profile.h"
#include "pc98/video/text_screen.h"
#include "pc98/sound/wss_config.h"
#include "pc98/sound/ym2608.h"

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
  // Run at every yield point before interrupts are let in: devices raise their lines here.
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
