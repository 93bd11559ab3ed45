// Board and chip detection on every kind of board the stand-in machine can have: where the ports
// end up, what is printed, how much memory is found, and what the memory test leaves behind.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "display_fixture.h"
#include "ems/work_buffers.h"
#include "pc98/dos/machine_calls.h"

namespace {

struct DetectCase {
  const char* name;
  BoardKind kind;
  uint8_t offset;
  uint16_t chip;
  uint8_t vram;
  uint16_t boardSelect;  // BoardTypeSelect as /board= leaves it
  const char* out;       // what detection prints on standard output
  int16_t ioOffset;
  uint16_t flags;
  uint16_t megabytes;
  uint8_t switchOn, switchOff;
};

void PrintTo(const DetectCase& c, std::ostream* os) { *os << c.name; }

const DetectCase kDetectCases[] = {
    {"IdRegisterAt0", BoardKind::IdRegister, 0, 0x5434, 4, 0, "Chip=CL-GD5434 VRAM 4MB\n", 0, 0x4504, 4, 0xFB, 0xFA},
    {"IdRegisterAt4", BoardKind::IdRegister, 4, 0x5428, 2, 0, "Chip=CL-GD5428 VRAM 2MB\n", 4, 0x4202, 2, 0xFB, 0xFA},
    {"IdRegisterAt14", BoardKind::IdRegister, 14, 0x5426, 1, 0, "Chip=CL-GD5426 VRAM 1MB\n", 14, 0x4101, 1, 0xFB, 0xFA},
    {"ControlRegisterAt0", BoardKind::ControlRegister, 0, 0x5430, 2, 0, "Chip=CL-GD5430 VRAM 2MB\n", 0, 0x0302, 2, 0x7B, 0x7A},
    {"ControlRegisterAt10", BoardKind::ControlRegister, 10, 0x5434, 4, 0, "Chip=CL-GD5434 VRAM 4MB\n", 10, 0x0504, 4, 0x7B, 0x7A},
    {"ControlRegisterAt6", BoardKind::ControlRegister, 6, 0x5426, 1, 0, "Chip=CL-GD5426 VRAM 1MB\n", 6, 0x0101, 1, 0x7B, 0x7A},
    {"WabEpSearched", BoardKind::WabEp, 0, 0x5434, 4, 0, "WAB-EP \nChip=CL-GD5434 VRAM 4MB\n", -1, 0x1504, 4, 0x7B, 0x7A},
    {"WabEp2MbSearched", BoardKind::WabEp, 0, 0x5428, 2, 0, "WAB-EP \nChip=CL-GD5428 VRAM 2MB\n", -1, 0x1202, 2, 0x7B, 0x7A},
    // /board=E: no search, no chip line, 1 MB.
    {"WabEpGiven", BoardKind::WabEp, 0, 0x5434, 4, 32, "", -1, 0x1001, 1, 0x7B, 0x7A},
    // /board=0 is the automatic search.
    {"AutoGiven", BoardKind::IdRegister, 2, 0x5434, 4, 0, "Chip=CL-GD5434 VRAM 4MB\n", 2, 0x4504, 4, 0xFB, 0xFA},
    // /board=1, 2, 4: the size is taken as given, nothing is measured, the type bits stay 0.
    {"OneMegabyteGiven", BoardKind::IdRegister, 0, 0x5434, 4, 4, "", 0, 0x0001, 1, 0xFB, 0xFA},
    {"TwoMegabytesGiven", BoardKind::IdRegister, 2, 0x5434, 4, 8, "", 2, 0x0002, 2, 0xFB, 0xFA},
    {"FourMegabytesGiven", BoardKind::ControlRegister, 0, 0x5428, 1, 12, "", 0, 0x0004, 4, 0x7B, 0x7A},
    // /board=I: the GA-98NBx's own switch values; its control register answers the probe.
    {"Ga98NbGiven", BoardKind::Ga98Nb, 0, 0x5434, 4, 96, "Chip=CL-GD5434 VRAM 4MB\n", 0, 0x2504, 4, 0xB3, 0xB2},
    // A CL-GD5430 cannot address 4 MB, whatever the memory test reads back.
    {"Gd5430On4Mb", BoardKind::IdRegister, 0, 0x5430, 4, 0, "Chip=CL-GD5430 VRAM 2MB\n", 0, 0x4302, 2, 0xFB, 0xFA},
    {"Gd5430On4MbControl", BoardKind::ControlRegister, 12, 0x5430, 4, 0, "Chip=CL-GD5430 VRAM 2MB\n", 12, 0x0302, 2, 0x7B, 0x7A},
    // Identifications the program does not know.
    {"AboveGd5434", BoardKind::IdRegister, 0, 0x5436, 4, 0, "Chip=CL-GD5434upper? ???? VRAM 4MB\n", 0, 0x4F04, 4, 0xFB, 0xFA},
    {"BelowGd5434", BoardKind::IdRegister, 0, 0x5429, 2, 0, "Chip=CL-GD54???? VRAM 2MB\n", 0, 0x4002, 2, 0xFB, 0xFA},
};

class Detection : public testing::TestWithParam<DetectCase> {};

TEST_P(Detection, FindsTheBoardItsChipAndItsMemory) {
  const DetectCase& c = GetParam();
  ASSERT_EQ(DetectOn(BoardProfile(c.kind, c.offset, c.chip, c.vram), c.boardSelect), 0)
      << TheMachine().console.Output(2);
  EXPECT_EQ(TheMachine().console.Output(1), c.out);
  EXPECT_EQ(TheMachine().console.Output(2), "");
  EXPECT_EQ(BoardIoOffset, c.ioOffset);
  EXPECT_EQ(BoardFlags, c.flags);
  EXPECT_EQ(VramMegabytes, c.megabytes);
  EXPECT_EQ(BankMask, c.megabytes * 64 - 1);
  EXPECT_EQ(BoardPorts.crtSwitchOnValue, c.switchOn);
  EXPECT_EQ(BoardPorts.crtSwitchOffValue, c.switchOff);
}

TEST_P(Detection, LeavesThePc98InEightColoursWithItsGraphicsOffAndTheBoardReady) {
  const DetectCase& c = GetParam();
  ASSERT_EQ(DetectOn(BoardProfile(c.kind, c.offset, c.chip, c.vram), c.boardSelect), 0);
  Machine& m = TheMachine();
  EXPECT_FALSE(m.analoguePlane->HoldsSegment());
  EXPECT_EQ(m.memory.Read8(kGraphicsStateByte) & 0x80, 0);
  EXPECT_TRUE(Chip().MiscOutput() & 0x02) << "board RAM enabled";
  EXPECT_FALSE(m.board->ShowsBoard()) << "the monitor still shows the PC-98";
}

INSTANTIATE_TEST_SUITE_P(Boards, Detection, testing::ValuesIn(kDetectCases),
                         [](const testing::TestParamInfo<DetectCase>& info) { return info.param.name; });

// The port table as the boards lay it out, written out here independently of the program.
struct PortField {
  const char* name;
  uint16_t BoardPortSet::*field;
  uint16_t searched;  // before the offset is added
  uint16_t wabEp;
};
const PortField kPortFields[] = {
    {"crtSwitchPort", &BoardPortSet::crtSwitchPort, 0x40E1, 0x0F5C},
    {"crtSwitchStatePort", &BoardPortSet::crtSwitchStatePort, 0x40E1, 0x0F5D},
    {"crtcIndex", &BoardPortSet::crtcIndex, 0x54E0, 0x0F54},
    {"crtcData", &BoardPortSet::crtcData, 0x55E0, 0x0F55},
    {"seqIndex", &BoardPortSet::seqIndex, 0x44E0, 0x0F44},
    {"seqData", &BoardPortSet::seqData, 0x45E0, 0x0F45},
    {"gcIndex", &BoardPortSet::gcIndex, 0x4EE0, 0x0F4E},
    {"gcData", &BoardPortSet::gcData, 0x4FE0, 0x0F4F},
    {"dacWriteIndex", &BoardPortSet::dacWriteIndex, 0x48E0, 0x0F48},
    {"dacData", &BoardPortSet::dacData, 0x49E0, 0x0F49},
    {"dacPixelMask", &BoardPortSet::dacPixelMask, 0x46E0, 0x0F46},
    {"miscOutWrite", &BoardPortSet::miscOutWrite, 0x42E0, 0x0F42},
    {"wakeUpPort", &BoardPortSet::wakeUpPort, 0x42E0, 0x0D02},
    {"attrIndex", &BoardPortSet::attrIndex, 0x40E0, 0x0F40},
    {"attrRead", &BoardPortSet::attrRead, 0x41E0, 0x0F41},
    {"inputStatus1", &BoardPortSet::inputStatus1, 0x5AE0, 0x0F5A},
    {"miscOutRead", &BoardPortSet::miscOutRead, 0x4CE0, 0x0F4C},
};

struct OffsetCase {
  BoardKind kind;
  uint8_t offset;
};

void PrintTo(const OffsetCase& c, std::ostream* os) {
  *os << (c.kind == BoardKind::IdRegister ? "IdRegister" : "ControlRegister") << "At" << int{c.offset};
}
class PortsAtOffset : public testing::TestWithParam<OffsetCase> {};

TEST_P(PortsAtOffset, MovesEveryPortButTheSetupPort) {
  const OffsetCase& c = GetParam();
  ASSERT_EQ(DetectOn(BoardProfile(c.kind, c.offset)), 0);
  for (const PortField& f : kPortFields) EXPECT_EQ(BoardPorts.*f.field, f.searched + c.offset) << f.name;
  EXPECT_EQ(BoardPorts.setupPort, 0x46E8);
}

INSTANTIATE_TEST_SUITE_P(Offsets, PortsAtOffset,
                         testing::Values(OffsetCase{BoardKind::IdRegister, 0}, OffsetCase{BoardKind::IdRegister, 4},
                                         OffsetCase{BoardKind::IdRegister, 6}, OffsetCase{BoardKind::IdRegister, 10},
                                         OffsetCase{BoardKind::ControlRegister, 2},
                                         OffsetCase{BoardKind::ControlRegister, 14}));

TEST(DetectionWabEp, TakesTheFixedPortLayout) {
  ASSERT_EQ(DetectOn(BoardProfile(BoardKind::WabEp)), 0);
  for (const PortField& f : kPortFields) EXPECT_EQ(BoardPorts.*f.field, f.wabEp) << f.name;
  EXPECT_EQ(BoardPorts.setupPort, 0x46E8);
}

TEST(DetectionWithoutBoard, FailsAfterTryingTheWabEpPorts) {
  EXPECT_EQ(DetectOn(BoardProfile(BoardKind::None)), 2);
  EXPECT_EQ(TheMachine().console.Output(2), "\aError : May be no CL-GD54xx\n");
  EXPECT_EQ(TheMachine().console.Output(1), "");
  EXPECT_EQ(BoardPorts.crtcIndex, 0x0F54) << "the WAB-EP layout is tried last";
  EXPECT_FALSE(BoardFound);
}

TEST(DetectionWithoutBoard, FailsWhenASizeWasGivenAndNothingAnswers) {
  EXPECT_EQ(DetectOn(BoardProfile(BoardKind::None), 8), 2);
  EXPECT_EQ(TheMachine().console.Output(2), "\aError : May be no CL-GD54xx\n");
}

TEST(DetectionWithoutBoard, ReportsAMissingWorkBufferFirst) {
  Profile p = BoardProfile(BoardKind::None);
  p.heapBytes = 32 * 1024;
  EXPECT_EQ(DetectOn(p), 1);
  EXPECT_EQ(TheMachine().console.Output(2), "Failed in allocating a buffer\a\n");
}

TEST(DetectionWithoutBoard, GivesThePc98BackItsSixteenColourPlane) {
  FreshMachine(BoardProfile(BoardKind::None));
  BoardTypeSelect = 0;
  ASSERT_EQ(InitDisplay(), kDisplayNoBoard);
  EXPECT_FALSE(TheMachine().analoguePlane->HoldsSegment());
  ReleaseDisplay();
  EXPECT_TRUE(TheMachine().analoguePlane->HoldsSegment());
  EXPECT_EQ(TheMachine().memory.Read8(kGraphicsStateByte) & 0x80, 0x80);
}

TEST(Detection, TakesTheWorkBuffers) {
  ASSERT_EQ(DetectOn(Profile{}), 0);
  EXPECT_GT(WorkBufferCount, 0);
}

// The memory test writes its signature at the last 16 KB below 4 MB and below 2 MB.
struct SignatureCase {
  const char* name;
  uint16_t chip;
  uint8_t vram;
};

void PrintTo(const SignatureCase& c, std::ostream* os) { *os << c.name; }

class MemoryTest : public testing::TestWithParam<SignatureCase> {};

TEST_P(MemoryTest, PutsBackTheBytesItTestedWith) {
  const SignatureCase& c = GetParam();
  ASSERT_EQ(DetectOn(BoardProfile(BoardKind::IdRegister, 0, c.chip, c.vram)), 0);
  const uint32_t places[] = {0x3FC000, 0x1FC000};
  for (uint32_t place : places) {
    for (uint32_t i = 0; i < 16; ++i) Chip().Vram().Write(place + i, static_cast<uint8_t>(0xA0 + i));
  }
  DetectChip();
  for (uint32_t place : places) {
    if (place >= Chip().Vram().Addressed()) continue;
    for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(VramAt(place + i), 0xA0 + i) << std::hex << place + i;
  }
}

INSTANTIATE_TEST_SUITE_P(Chips, MemoryTest,
                         testing::Values(SignatureCase{"Gd5434On4Mb", 0x5434, 4}, SignatureCase{"Gd5434On2Mb", 0x5434, 2},
                                         SignatureCase{"Gd5428On2Mb", 0x5428, 2}, SignatureCase{"Gd5430On4Mb", 0x5430, 4}),
                         [](const testing::TestParamInfo<SignatureCase>& info) { return info.param.name; });

TEST(MemoryTest, LeavesTheMonitorSwitchAsItFoundIt) {
  ASSERT_EQ(DetectOn(BoardProfile(BoardKind::IdRegister)), 0);
  Out8(BoardPorts.crtSwitchPort, 0xFB);
  DetectChip();
  EXPECT_EQ(TheMachine().board->ControlRegister(), 0xFB);
}

TEST(MemoryTest, SetsModeZeroWithoutChangingTheScreenSize) {
  ScreenWidth = 1024;
  ScreenHeight = 768;
  ASSERT_EQ(DetectOn(Profile{}), 0);
  EXPECT_EQ(ScreenWidth, 1024);
  EXPECT_EQ(ScreenHeight, 768);
  EXPECT_EQ(Chip().Geometry().width, 640);
  EXPECT_EQ(Chip().Geometry().height, 480);
}

}  // namespace
