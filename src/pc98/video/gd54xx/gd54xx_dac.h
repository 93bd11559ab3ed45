// The CL-GD54xx colour table (DAC): 256 entries of three 6-bit components, the pixel mask, and the
// hidden DAC register behind the pixel mask port.
#pragma once

#include <array>
#include <cstdint>

class Gd54xxDac {
 public:
  // 3C8: the entry the next three data writes fill.
  void WriteIndex(uint8_t index);
  // 3C7: the entry the next three data reads return.
  void ReadIndex(uint8_t index);
  // 3C9: R, G, B in turn, 6 bits each; the index moves on after the third.
  void WriteData(uint8_t value);
  uint8_t ReadData();
  // 3C6. Four reads in a row open the hidden register: the next access, a read or a write, goes
  // to it and closes it again, as does any access of the DAC's other ports.
  uint8_t ReadPixelMask();
  void WritePixelMask(uint8_t value);

  // Entry i as the monitor gets it: components 0-63.
  std::array<uint8_t, 3> Entry(uint8_t i) const { return {entries_[i][0], entries_[i][1], entries_[i][2]}; }
  uint8_t PixelMask() const { return pixelMask_; }
  uint8_t Hidden() const { return hidden_; }
  // Counts the changes of what the monitor gets (an entry or the pixel mask), so that a viewer
  // knows when every colour of the picture must be looked at again.
  uint64_t Changes() const { return changes_; }

 private:
  static constexpr int kReadsToHidden = 4;

  std::array<std::array<uint8_t, 3>, 256> entries_{};
  uint8_t writeIndex_ = 0, writeComponent_ = 0;
  uint8_t readIndex_ = 0, readComponent_ = 0;
  uint8_t pixelMask_ = 0xFF;
  uint8_t hidden_ = 0;
  int maskReads_ = 0;
  uint64_t changes_ = 0;
};
