#include "pc98/video/analogue_plane.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr uint8_t kEightColour = 0x00, kSixteenColour = 0x01;
}

uint8_t AnaloguePlane::In(uint16_t) {
  log_.Unexpected("read of the write-only port 6A");
  return 0xFF;
}

void AnaloguePlane::Out(uint16_t, uint8_t value) {
  if (value == kEightColour || value == kSixteenColour) {
    holdsSegment_ = present_ && value == kSixteenColour;
    return;
  }
  // The port's other flip-flops (EGC and the like) are of no use to the program.
  char what[40];
  std::snprintf(what, sizeof what, "port 6A command %02X", value);
  log_.Unexpected(what);
}

uint8_t AnaloguePlane::Read(uint32_t offset) {
  if (holdsSegment_) return plane_[offset];
  return expansion_ ? expansion_->Read(offset) : 0xFF;
}

void AnaloguePlane::Write(uint32_t offset, uint8_t value) {
  if (holdsSegment_) plane_[offset] = value;
  else if (expansion_) expansion_->Write(offset, value);
}

void AnaloguePlane::ReadBlock(uint32_t offset, uint8_t* dst, size_t n) {
  if (holdsSegment_) std::memcpy(dst, plane_.data() + offset, n);
  else if (expansion_) expansion_->ReadBlock(offset, dst, n);
  else std::memset(dst, 0xFF, n);
}

void AnaloguePlane::WriteBlock(uint32_t offset, const uint8_t* src, size_t n) {
  if (holdsSegment_) std::memcpy(plane_.data() + offset, src, n);
  else if (expansion_) expansion_->WriteBlock(offset, src, n);
}

void AnaloguePlane::Fill(uint32_t offset, uint8_t value, size_t n) {
  if (holdsSegment_) std::memset(plane_.data() + offset, value, n);
  else if (expansion_) expansion_->Fill(offset, value, n);
}

void AnaloguePlane::MapPorts(PortBus& ports) { ports.Map(kModePort, this, 0); }
