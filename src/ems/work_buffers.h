// The work-buffer pool: up to ten 65000-byte buffers from the far heap, in which pictures are
// composed and screen areas saved. Heap-hungry operations shrink it for their length.
#pragma once

#include <cstdint>

#include "pc98/core/memory.h"

constexpr uint16_t kWorkBufferSize = 65000;
constexpr uint16_t kMaxWorkBuffers = 10;

extern FarPtr WorkBufferTable[kMaxWorkBuffers];
extern uint16_t WorkBufferCount;

// Fills the table up to ten buffers, or until the heap runs out. 0 when at least one is held,
// else 1 after "Failed in allocating a buffer\a\n".
int WorkBuffersAcquire();
void WorkBuffersReleaseAll();
// Frees the last n buffers, but always keeps one.
void WorkBuffersRelease(uint16_t n);

// A host pointer to buffer i.
uint8_t* WorkBuffer(uint16_t i);
