// The expanded-memory pager: a thin layer over the LIM EMS 4.0 driver on int 67h that finds the
// driver, keeps handles of 16 KB pages and maps a window of four consecutive pages into the frame.
#pragma once

#include <cstdint>

// A byte in a handle's pages: byte 16384 of page p is byte 0 of page p + 1.
struct PixelLocation {
  uint16_t page = 0;
  uint16_t offset = 0;
};

constexpr uint16_t kEmsPageBytes = 16384;
// Pages of the frame that EmsMapWindow fills.
constexpr uint16_t kEmsWindowPages = 4;
// Results of EmsAllocate that are not handles.
constexpr int kEmsNoPages = 256;
constexpr int kEmsAllocateError = 257;

extern uint16_t PageFrameSegment;
// The pixel store's handle and the pages it holds once the store has started (0 before that).
extern uint16_t EmsHandle;
extern uint16_t EmsPagesAllocated;

// 0 = usable; 1 = no driver; 2 = driver not usable (older than 4.0, no frame, too few pages).
int EmsStart();
// The handle (0..255), kEmsNoPages when too few pages are free, kEmsAllocateError otherwise.
int EmsAllocate(uint16_t pages);
// 0 = grown by n pages; 1 = not enough pages; 2 = n negative or any other error.
int EmsGrow(uint16_t handle, int32_t pages);
// 0 = released; 1 = error.
int EmsRelease(uint16_t handle);
// Unallocated pages, or -1.
int32_t EmsFreePages();
// Maps logical pages first .. first + 3 to physical pages 0..3, but no more than end - first
// (unsigned) of them. 0 = mapped; 1 = a logical page out of range; 2 = any other error.
int EmsMapWindow(uint16_t handle, uint16_t first, uint16_t end);

// The 64 KB frame as one host array, or null before EmsStart found a frame or while physical
// page 0 shows nothing.
uint8_t* EmsWindow();

// Puts every global of the subsystem back to its start value, for a new run in the same process.
void ResetEmsGlobals();
// Where the subsystem's files keep their globals' start values (base/start_values.h).
class StartValueList;
StartValueList& EmsStartValues();
