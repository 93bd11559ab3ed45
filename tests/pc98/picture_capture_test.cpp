// What the monitor shows: the board's picture from the display start through the DAC, black while
// it shows the PC-98's picture or the picture is off, and PNG files of it.
#include <gtest/gtest.h>

#include <png.h>

#include <array>

#include "board_ports.h"
#include "host/picture_capture.h"
#include "pc98/machine.h"
#include "support/program_harness.h"

namespace {

const ChipPorts chip = ChipAtOffset(0);

// Mode 00's CRTC row: 640 x 480.
constexpr std::array<uint8_t, 28> kMode00 = {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0x0B, 0x3E, 0x00, 0x40,
                                             0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xEA, 0x0C, 0xDF, 0x50,
                                             0x00, 0xE1, 0x0A, 0xE3, 0xFF, 0x32, 0x90, 0x22};

Gd54xxVram& Vram() { return TheMachine().board->Chip().Vram(); }

void SetDac(uint8_t i, uint8_t r, uint8_t g, uint8_t b) {
  chip.Out(0x3C8, i);
  chip.Out(0x3C9, r), chip.Out(0x3C9, g), chip.Out(0x3C9, b);
}

// Mode 00 programmed, picture on, the monitor switched to the board, three colours loaded and a
// few pixels drawn.
void BoardPicture() {
  FreshMachine();
  chip.Out(0x3C2, 0xE3);
  chip.SR(0x07, 0x01);
  chip.CR(0x11, 0x00);
  for (uint8_t i = 0; i < kMode00.size(); ++i) chip.CR(i, kMode00[i]);
  chip.In(0x3DA);
  chip.Out(0x3C0, 0x20);
  Out8(0x40E1, 0xFB);
  SetDac(0, 0, 0, 0);
  SetDac(1, 63, 0, 0);
  SetDac(2, 32, 16, 63);
  Vram().Write(0, 1);
  Vram().Write(639, 2);
  Vram().Write(479 * 640 + 5, 2);
  Vram().Write(640 * 480, 1);  // the first byte below the picture
}

using Rgb = std::array<uint8_t, 3>;

}  // namespace

TEST(PictureCapture, TheBoardsPictureThroughTheDac) {
  BoardPicture();
  RgbImage image = CaptureMonitor();
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 480);
  EXPECT_EQ(image.At(0, 0), (Rgb{255, 0, 0}));
  EXPECT_EQ(image.At(639, 0), (Rgb{130, 65, 255}));
  EXPECT_EQ(image.At(5, 479), (Rgb{130, 65, 255}));
  EXPECT_EQ(image.At(1, 0), (Rgb{0, 0, 0}));
  EXPECT_EQ(MonitorIndexAt(639, 0), 2);
}

TEST(PictureCapture, ThePictureStartsAtTheDisplayStart) {
  BoardPicture();
  // One line down: start address 640 / 4 = 160 units.
  chip.CR(0x0C, 0x00);
  chip.CR(0x0D, 160);
  RgbImage image = CaptureMonitor();
  EXPECT_EQ(image.At(5, 478), (Rgb{130, 65, 255}));
  EXPECT_EQ(image.At(0, 479), (Rgb{255, 0, 0}));
  EXPECT_EQ(MonitorIndexAt(0, 479), 1);
  EXPECT_EQ(MonitorIndexAt(0, 0), 0);
}

TEST(PictureCapture, BlackWhileTheMonitorShowsThePc98OrThePictureIsOff) {
  BoardPicture();
  Out8(0x40E1, 0xFA);
  RgbImage pc98 = CaptureMonitor();
  EXPECT_EQ(pc98.width, 640);
  EXPECT_EQ(pc98.height, 400);
  EXPECT_EQ(pc98.At(0, 0), (Rgb{0, 0, 0}));

  Out8(0x40E1, 0xFB);
  chip.In(0x3DA);
  chip.Out(0x3C0, 0x10);  // attribute index without the palette source bit: the picture is off
  RgbImage off = CaptureMonitor();
  EXPECT_EQ(off.width, 640);
  EXPECT_EQ(off.height, 480);
  EXPECT_EQ(off.At(0, 0), (Rgb{0, 0, 0}));

  // Nor is there a picture unless SR07 selects the 256-colour mode.
  chip.In(0x3DA);
  chip.Out(0x3C0, 0x20);
  ASSERT_EQ(CaptureMonitor().At(0, 0), (Rgb{255, 0, 0}));
  chip.SR(0x07, 0x00);
  EXPECT_EQ(CaptureMonitor().At(0, 0), (Rgb{0, 0, 0}));

  Profile none;
  none.board = BoardKind::None;
  FreshMachine(none);
  EXPECT_EQ(CaptureMonitor().width, 640);
  EXPECT_EQ(MonitorIndexAt(0, 0), 0);
}

TEST(PictureCapture, PngFilesHoldThePicture) {
  BoardPicture();
  TempDir dir;
  std::string path = dir.File("screen.png");
  ASSERT_TRUE(WritePng(path, CaptureMonitor()));

  // Read back by libpng itself, not by our own reader.
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&png, path.c_str()));
  EXPECT_EQ(png.width, 640u);
  EXPECT_EQ(png.height, 480u);
  png.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(png));
  ASSERT_TRUE(png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr));
  EXPECT_EQ((Rgb{rgb[0], rgb[1], rgb[2]}), (Rgb{255, 0, 0}));
  size_t last = (479 * 640 + 5) * 3;
  EXPECT_EQ((Rgb{rgb[last], rgb[last + 1], rgb[last + 2]}), (Rgb{130, 65, 255}));

  RgbImage back;
  ASSERT_TRUE(ReadPng(path, back));
  EXPECT_EQ(back.rgb, rgb);
  EXPECT_FALSE(ReadPng(dir.File("missing.png"), back));
  EXPECT_FALSE(WritePng(dir.File("no/such/dir.png"), CaptureMonitor()));
}
