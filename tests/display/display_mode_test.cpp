// Display modes: the picture each mode gives as the stand-in reads it from the registers, the
// choice of the start-up mode, the memory clock option, and the monitor switch.
#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <vector>

#include "display/screen.h"
#include "display_fixture.h"
#include "host/picture/picture_capture.h"

namespace {

struct ModeCase {
  int16_t mode;
  int width, height;
  uint8_t misc;  // miscellaneous output after SetMode: the pixel clock bits and RAM enabled
};

std::string ModeName(const ModeCase& c) {
  char name[16];
  std::snprintf(name, sizeof name, "Mode%02X", c.mode);
  return name;
}

void PrintTo(const ModeCase& c, std::ostream* os) { *os << ModeName(c); }

const ModeCase kModes[] = {
    {0x00, 640, 480, 0xE3},   {0x01, 640, 480, 0xE7},   {0x02, 640, 480, 0xEB},  {0x03, 640, 480, 0xEF},
    {0x04, 640, 480, 0xE3},   {0x0A, 640, 400, 0xEB},   {0x10, 800, 600, 0xE3},  {0x11, 800, 600, 0xE7},
    {0x12, 800, 600, 0xEB},   {0x20, 1024, 768, 0xE3},  {0x21, 1024, 768, 0xE7}, {0x22, 1024, 768, 0xEB},
    {0x30, 1024, 768, 0xE3},  {0x40, 800, 500, 0xE3},   {0x43, 768, 512, 0xEF},  {0x50, 1280, 1024, 0xE3},
};

class EveryMode : public testing::TestWithParam<ModeCase> {};

TEST_P(EveryMode, ShowsItsSizeWithOneVramLinePerScreenLine) {
  const ModeCase& c = GetParam();
  StartInMode(c.mode);
  EXPECT_EQ(ScreenWidth, c.width);
  EXPECT_EQ(ScreenHeight, c.height);
  CrtcGeometry g = Chip().Geometry();
  EXPECT_EQ(g.width, c.width);
  EXPECT_EQ(g.height, c.height);
  EXPECT_EQ(g.pitch, static_cast<uint32_t>(c.width));
  EXPECT_EQ(Chip().MiscOutput(), c.misc);
  EXPECT_EQ(Chip().GR(0x0B) & 0x20, 0x20) << "16 KB bank units";
  EXPECT_EQ(Chip().SR(0x1F), 0x1C);
  EXPECT_EQ(Chip().SR(0x0F), 0xBD) << "4 MB memory bus";
  EXPECT_EQ(Chip().SR(0x12), 0x00) << "hardware cursor off";

  SwitchCrt(1);
  RgbImage picture = CaptureMonitor();
  EXPECT_EQ(picture.width, c.width);
  EXPECT_EQ(picture.height, c.height);
}

// The mode table's register rows, as the board's documentation of the modes gives them: the
// sequencer rows (SR07, SR0B-SR0E, SR1B-SR1E) and the CRTC rows (CR00-CR1B).
using SequencerRow = std::array<uint8_t, 9>;
using CrtcRow = std::array<uint8_t, 28>;
const SequencerRow kSequencerRows[] = {
    {0x01, 0x66, 0x48, 0x56, 0x60, 0x3B, 0x23, 0x3D, 0x3B}, {0x01, 0x60, 0x48, 0x56, 0x60, 0x3B, 0x23, 0x3D, 0x3B},
    {0x01, 0x4E, 0x78, 0x63, 0x55, 0x3A, 0x31, 0x3A, 0x36}, {0x01, 0x75, 0x6D, 0x66, 0x55, 0x34, 0x2A, 0x26, 0x36},
    {0x01, 0x55, 0x4E, 0x75, 0x55, 0x36, 0x3A, 0x34, 0x36}, {0x01, 0x6E, 0x4E, 0x75, 0x55, 0x2A, 0x3A, 0x34, 0x36},
    {0x01, 0x5C, 0x4E, 0x75, 0x55, 0x31, 0x3A, 0x34, 0x36}, {0x01, 0x48, 0x48, 0x56, 0x60, 0x33, 0x23, 0x3D, 0x3B},
    {0x01, 0x4A, 0x5B, 0x42, 0x7B, 0x2B, 0x2F, 0x1F, 0x33},
};
const CrtcRow kCrtcRows[] = {
    {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0x0B, 0x3E, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00,
     0x00, 0x00, 0xEA, 0x0C, 0xDF, 0x50, 0x00, 0xE1, 0x0A, 0xE3, 0xFF, 0x32, 0x90, 0x22},
    {0x67, 0x4F, 0x50, 0x82, 0x54, 0x80, 0x07, 0x3E, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00,
     0x00, 0x00, 0xEA, 0x0C, 0xDF, 0x50, 0x00, 0xE1, 0x0A, 0xE3, 0xFF, 0x32, 0x90, 0x22},
    {0x6F, 0x4F, 0x50, 0x92, 0x5C, 0x80, 0xF2, 0x1F, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00,
     0x00, 0x00, 0xE1, 0x0C, 0xDF, 0x50, 0x00, 0xE1, 0xF1, 0xE3, 0xFF, 0x32, 0x10, 0x22},
    {0x7A, 0x63, 0x64, 0x9E, 0x69, 0x92, 0x76, 0xF0, 0x00, 0x60, 0x00, 0x00, 0x00, 0x00,
     0x00, 0x00, 0x5D, 0x0A, 0x57, 0x64, 0x00, 0x58, 0x75, 0xE3, 0xFF, 0x32, 0x90, 0x22},
    {0x7A, 0x63, 0x64, 0x9E, 0x69, 0x92, 0x9A, 0xF0, 0x00, 0x60, 0x00, 0x00, 0x00, 0x00,
     0x00, 0x00, 0x6F, 0x0A, 0x57, 0x64, 0x00, 0x58, 0x9B, 0xE3, 0xFF, 0x32, 0x90, 0x22},
    {0xA1, 0x7F, 0x80, 0x85, 0x85, 0x96, 0x24, 0xFD, 0x00, 0x60, 0x00, 0x00, 0x00, 0x00,
     0x00, 0x00, 0x08, 0x08, 0xFF, 0x80, 0x00, 0x00, 0x23, 0xE3, 0xFF, 0x32, 0xE0, 0x22},
    {0x99, 0x7F, 0x80, 0x9D, 0x83, 0x19, 0x96, 0x1F, 0x00, 0x40, 0x11, 0x12, 0x00, 0x00,
     0x02, 0x09, 0x84, 0x04, 0x7F, 0x80, 0x00, 0x80, 0x95, 0xE3, 0xFF, 0x4A, 0x61, 0x22},
    {0xBE, 0x9F, 0xA0, 0x82, 0xA3, 0x9F, 0x29, 0xA2, 0x00, 0x60, 0x11, 0x12, 0x00, 0x00,
     0x02, 0x09, 0x08, 0x06, 0xFF, 0xA0, 0x00, 0x00, 0x27, 0xE3, 0xFF, 0x5C, 0xB1, 0x22},
    {0x7B, 0x63, 0x64, 0x9F, 0x6A, 0x95, 0x06, 0x36, 0x00, 0x60, 0x00, 0x00, 0x00, 0x00,
     0x00, 0x00, 0xF5, 0x0E, 0xF3, 0x64, 0x00, 0x58, 0x05, 0xE3, 0xFF, 0x32, 0x10, 0x22},
    {0x63, 0x4F, 0x50, 0x86, 0x58, 0x88, 0xB7, 0x1F, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00,
     0x00, 0x00, 0x97, 0x00, 0x8F, 0x50, 0x00, 0x91, 0xB8, 0xE3, 0xFF, 0x00, 0x40, 0x22},
    {0x85, 0x5F, 0x60, 0x8A, 0x69, 0x58, 0x36, 0xB2, 0x00, 0x60, 0x00, 0x00, 0x00, 0x00,
     0x00, 0x00, 0x0E, 0x04, 0xFF, 0x60, 0x00, 0x00, 0x38, 0xE3, 0xFF, 0x00, 0xA0, 0x22},
};

// The rows of each mode in kModes, in its order.
struct Rows {
  int sequencer, crtc;
};
const Rows kRowsOfModes[] = {{0, 0}, {0, 0}, {0, 0}, {0, 1}, {1, 2}, {7, 9}, {2, 3}, {2, 3},
                             {2, 4}, {3, 5}, {3, 5}, {3, 5}, {4, 6}, {6, 8}, {8, 10}, {5, 7}};
static_assert(std::size(kRowsOfModes) == std::size(kModes));

// Every register the mode set loads, as the chip holds it afterwards: the mode's rows, the
// registers every mode shares, and what the mode set leaves behind it (16 KB banks, the memory
// bus of the 4 MB board, the block-transfer engine out of reset, the hidden DAC register).
TEST_P(EveryMode, LoadsEveryRegisterOfItsRowsAndTheCommonOnes) {
  const ModeCase& c = GetParam();
  size_t index = 0;
  while (kModes[index].mode != c.mode) ++index;
  const SequencerRow& sequencer = kSequencerRows[kRowsOfModes[index].sequencer];
  const CrtcRow& crtc = kCrtcRows[kRowsOfModes[index].crtc];
  StartInMode(c.mode);

  struct Register {
    char file;
    uint8_t index, value;
  };
  std::vector<Register> expected = {
      {'S', 0x00, 0x03}, {'S', 0x01, 0x01}, {'S', 0x02, 0x0F}, {'S', 0x04, 0x0E}, {'S', 0x06, 0x12},
      {'S', 0x08, 0x00}, {'S', 0x0F, 0xBD}, {'S', 0x12, 0x00}, {'S', 0x16, 0xF0}, {'S', 0x18, 0x02},
      {'S', 0x1F, 0x1C}, {'G', 0x00, 0x00}, {'G', 0x01, 0x00}, {'G', 0x02, 0x00}, {'G', 0x03, 0x00},
      {'G', 0x04, 0x00}, {'G', 0x05, 0x40}, {'G', 0x06, 0x05}, {'G', 0x07, 0x0F}, {'G', 0x08, 0xFF},
      {'G', 0x0B, 0x20}, {'G', 0x10, 0x00}, {'G', 0x11, 0xFF}, {'G', 0x31, 0x00}, {'A', 0x10, 0x41},
      {'A', 0x11, 0x00}, {'A', 0x12, 0x0F}, {'A', 0x13, 0x00}, {'A', 0x14, 0x00},
  };
  expected.push_back({'S', 0x07, sequencer[0]});
  for (uint8_t i = 0; i < 4; ++i) {
    expected.push_back({'S', static_cast<uint8_t>(0x0B + i), sequencer[1 + i]});
    expected.push_back({'S', static_cast<uint8_t>(0x1B + i), sequencer[5 + i]});
  }
  for (uint8_t i = 0; i < crtc.size(); ++i) expected.push_back({'C', i, crtc[i]});

  for (const Register& r : expected) {
    const uint8_t held = r.file == 'S' ? Chip().SR(r.index)
                         : r.file == 'C' ? Chip().CR(r.index)
                         : r.file == 'G' ? Chip().GR(r.index)
                                         : Chip().AR(r.index);
    EXPECT_EQ(held, r.value) << std::hex << r.file << "R" << +r.index;
  }
  EXPECT_EQ(Chip().MiscOutput(), c.misc);
  EXPECT_EQ(Chip().Dac().Hidden(), 0x20);
  EXPECT_EQ(Chip().Dac().PixelMask(), 0xFF);
  EXPECT_FALSE(Chip().AttributeExpectsData());
  EXPECT_TRUE(Chip().PictureOn());
}

INSTANTIATE_TEST_SUITE_P(Modes, EveryMode, testing::ValuesIn(kModes),
                         [](const testing::TestParamInfo<ModeCase>& info) { return ModeName(info.param); });

TEST(ProgramMode, RefusesNumbersWithoutRegisterRows) {
  StartInMode(0x20);
  EXPECT_EQ(ProgramMode(0x05, -1), -1);
  EXPECT_EQ(ProgramMode(0x51, -1), -1);
  EXPECT_EQ(Chip().Geometry().width, 1024) << "nothing touched";
}

TEST(ProgramMode, GivesTheUnlistedNumbersTheRowsOfMode0A) {
  StartInMode(0x20);
  for (int16_t m : {0x08, 0x09, 0x0B}) {
    ASSERT_EQ(ProgramMode(m, -1), 0);
    EXPECT_EQ(Chip().Geometry().width, 640);
    EXPECT_EQ(Chip().Geometry().height, 400);
  }
}

struct BusCase {
  uint8_t vram;
  uint8_t sr0f;
};

std::string BusName(const BusCase& c) { return std::to_string(c.vram) + "Mb"; }

void PrintTo(const BusCase& c, std::ostream* os) { *os << BusName(c); }

class MemoryBus : public testing::TestWithParam<BusCase> {};

TEST_P(MemoryBus, FollowsTheMeasuredMemory) {
  StartInMode(0x00, BoardProfile(BoardKind::IdRegister, 0, 0x5428, GetParam().vram));
  EXPECT_EQ(Chip().SR(0x0F), GetParam().sr0f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MemoryBus, testing::Values(BusCase{1, 0x54}, BusCase{2, 0xB4}, BusCase{4, 0xB4}),
                         [](const testing::TestParamInfo<BusCase>& info) { return BusName(info.param); });

TEST(ProgramMode, LoadsTheMemoryClockWhenOneIsGiven) {
  StartInMode(0x00);
  MemoryClock = 0x20;
  SetMode(0x10);
  EXPECT_EQ(Chip().SR(0x1F), 0x20);
  MemoryClock = -1;
  SetMode(0x10);
  EXPECT_EQ(Chip().SR(0x1F), 0x1C);
}

TEST(ProgramMode, LeavesTheAttributeControllerAtItsIndex) {
  StartInMode(0x00);
  EXPECT_FALSE(Chip().AttributeExpectsData());
  EXPECT_TRUE(Chip().PictureOn());
}

// SelectInitialMode with the options and the playfield of a loaded set.
struct InitialCase {
  const char* name;
  int16_t requested;
  int16_t sizeClass[4];
  uint16_t playfieldWidth, playfieldHeight;
  uint8_t vram;
  int result;
  int16_t mode;  // CurrentMode on success
  uint16_t width, height;
};

void PrintTo(const InitialCase& c, std::ostream* os) { *os << c.name; }

const InitialCase kInitialCases[] = {
    {"DefaultIsMode00", -1, {-1, -1, -1, -1}, 1200, 900, 4, 0, 0x00, 640, 480},
    {"MediumClassTakesMm", -1, {-1, 0x10, -1, -1}, 700, 500, 4, 0, 0x10, 800, 600},
    {"SmallClassTakesMl", -1, {0x0A, 0x10, -1, -1}, 640, 400, 4, 0, 0x0A, 640, 400},
    {"LargeClassTakesMh", -1, {0x0A, 0x10, 0x22, 0x50}, 1024, 700, 4, 0, 0x22, 1024, 768},
    {"HugeClassTakesMs", -1, {-1, -1, -1, 0x22}, 1100, 500, 4, 0, 0x22, 1024, 768},
    {"UnsetClassFallsBackTo00", -1, {0x10, -1, 0x20, 0x50}, 800, 600, 4, 0, 0x00, 640, 480},
    {"RequestedWins", 0x43, {0x10, 0x10, 0x10, 0x10}, 100, 100, 4, 0, 0x43, 768, 512},
    {"Mode50On2Mb", 0x50, {-1, -1, -1, -1}, 100, 100, 2, 0, 0x50, 1280, 1024},
    {"Mode50On1MbFails", 0x50, {-1, -1, -1, -1}, 100, 100, 1, 3, 0, 0, 0},
    {"Mode08Fails", 0x08, {-1, -1, -1, -1}, 100, 100, 4, 3, 0, 0, 0},
    {"UnknownModeFails", 0x13, {-1, -1, -1, -1}, 100, 100, 4, 3, 0, 0, 0},
    {"SizeClassMode50On1MbFails", -1, {-1, -1, -1, 0x50}, 1280, 1024, 1, 3, 0, 0, 0},
};

class InitialMode : public testing::TestWithParam<InitialCase> {};

TEST_P(InitialMode, FollowsTheOptionOrThePlayfield) {
  const InitialCase& c = GetParam();
  ASSERT_EQ(DetectOn(BoardProfile(BoardKind::IdRegister, 0, 0x5434, c.vram)), 0);
  TheMachine().console.ClearOutput();
  RequestedMode = c.requested;
  for (int i = 0; i < 4; ++i) SizeClassModes[i] = c.sizeClass[i];
  PlayfieldWidth = c.playfieldWidth;
  PlayfieldHeight = c.playfieldHeight;
  ScreenWidth = ScreenHeight = 0;
  CurrentMode = -1;
  EXPECT_EQ(SelectInitialMode(), c.result);
  if (c.result != 0) {
    EXPECT_EQ(TheMachine().console.Output(2), "Bad display mode\n");
    EXPECT_EQ(ScreenWidth, 0) << "no mode was set";
    return;
  }
  EXPECT_EQ(TheMachine().console.Output(2), "");
  EXPECT_EQ(CurrentMode, c.mode);
  EXPECT_EQ(RequestedMode, c.mode);
  EXPECT_EQ(ScreenWidth, c.width);
  EXPECT_EQ(ScreenHeight, c.height);
  EXPECT_EQ(Chip().Geometry().width, c.width);
  EXPECT_EQ(Chip().Geometry().height, c.height);
  EXPECT_EQ(Chip().CR(0x13) * 8, c.width);
}

INSTANTIATE_TEST_SUITE_P(Choices, InitialMode, testing::ValuesIn(kInitialCases),
                         [](const testing::TestParamInfo<InitialCase>& info) { return info.param.name; });

TEST(InitialMode, Mode43IsSevenSixtyEightWide) {
  ASSERT_EQ(DetectOn(Profile{}), 0);
  RequestedMode = 0x43;
  ASSERT_EQ(SelectInitialMode(), 0);
  EXPECT_EQ(ScreenWidth, 768);
  EXPECT_EQ(Chip().CR(0x13), 0x60);
}

TEST(SetMode, TakesTheFirstModeForANumberNotInTheTable) {
  StartInMode(0x20);
  SetMode(0x09);
  EXPECT_EQ(ScreenWidth, 640);
  EXPECT_EQ(ScreenHeight, 480);
  EXPECT_EQ(Chip().MiscOutput() & 0x02, 0x02);
}

// The monitor switch on each kind of board.
struct SwitchCase {
  const char* name;
  BoardKind kind;
  uint16_t boardSelect;
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class MonitorSwitch : public testing::TestWithParam<SwitchCase> {};

TEST_P(MonitorSwitch, RoutesTheMonitorBetweenBoardAndPc98) {
  const SwitchCase& c = GetParam();
  ASSERT_EQ(DetectOn(BoardProfile(c.kind, 2), c.boardSelect), 0);
  SetMode(0x00);
  AcceleratorBoard& board = *TheMachine().board;
  ASSERT_FALSE(board.ShowsBoard());
  EXPECT_EQ(SwitchCrt(1), 0);
  EXPECT_TRUE(board.ShowsBoard());
  EXPECT_EQ(SwitchCrt(-1), BoardPorts.crtSwitchOnValue);
  EXPECT_TRUE(Chip().PictureOn());
  EXPECT_EQ(SwitchCrt(0), 0);
  EXPECT_FALSE(board.ShowsBoard());
  EXPECT_EQ(SwitchCrt(-1), BoardPorts.crtSwitchOffValue);
}

INSTANTIATE_TEST_SUITE_P(Boards, MonitorSwitch,
                         testing::Values(SwitchCase{"IdRegister", BoardKind::IdRegister, 0},
                                         SwitchCase{"ControlRegister", BoardKind::ControlRegister, 0},
                                         SwitchCase{"WabEp", BoardKind::WabEp, 0},
                                         SwitchCase{"WabEpGiven", BoardKind::WabEp, 32},
                                         SwitchCase{"Ga98Nb", BoardKind::Ga98Nb, 96}),
                         [](const testing::TestParamInfo<SwitchCase>& info) { return info.param.name; });

TEST(MonitorSwitch, ShowsTheBoardPictureThroughTheDac) {
  StartInMode(0x00);
  const uint8_t red[3] = {252, 0, 0};
  SetDacEntry(red, 7);
  Chip().Vram().Fill(0, 7, 640 * 480);
  SwitchCrt(1);
  RgbImage picture = CaptureMonitor();
  ASSERT_EQ(picture.width, 640);
  EXPECT_GE(picture.At(320, 240)[0], 248);
  EXPECT_EQ(picture.At(320, 240)[1], 0);
  SwitchCrt(0);
  RgbImage pc98 = CaptureMonitor();
  EXPECT_EQ(pc98.At(320, 240)[0], 0) << "the PC-98's own picture";
}

}  // namespace
