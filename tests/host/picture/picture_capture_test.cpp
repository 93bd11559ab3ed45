// What the monitor shows: the board's picture from the display start through the DAC, black while
// it shows the PC-98's picture or the picture is off, and PNG files of it.
#include <gtest/gtest.h>

#include <png.h>

#include <array>

#include "pc98/video/board_ports.h"
#include "host/picture/picture_capture.h"
#include "pc98/machine/machine.h"
#include "support/program_harness.h"
#include "pc98/dos/machine_calls.h"

namespace {

const ChipPorts chip = ChipAtOffset(0);

Gd54xxVram& Vram() { return TheMachine().board->Chip().Vram(); }

// Mode 00 programmed, picture on, the monitor switched to the board, three colours loaded and a
// few pixels drawn.
void BoardPicture() {
  FreshMachine();
  ShowMode00(chip);
  SetDac(chip, 0, 0, 0, 0);
  SetDac(chip, 1, 63, 0, 0);
  SetDac(chip, 2, 32, 16, 63);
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

TEST(PictureCapture, PngFilesDecodeToTheSamePictureWithAPaletteOrWithout) {
  struct Case {
    const char* what;
    int colours;  // distinct colours in the picture
    bool palette;
  } cases[] = {
      {"one colour", 1, true},
      {"a full palette", 256, true},
      {"one colour more than a palette holds", 257, false},
      {"thousands", 5000, false},
  };
  for (const Case& c : cases) {
    RgbImage image{97, 61, {}};
    for (int i = 0; i < image.width * image.height; ++i) {
      // Neighbouring colours differ in every component, so that no colour folds into another.
      const int k = i * 7 % c.colours;
      image.rgb.insert(image.rgb.end(), {static_cast<uint8_t>(k * 3), static_cast<uint8_t>(k / 3 * 5),
                                         static_cast<uint8_t>(k >> 8 | (k & 1) << 7)});
    }
    TempDir dir;
    const std::string path = dir.File("shot.png");
    ASSERT_TRUE(WritePng(path, image)) << c.what;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&png, path.c_str())) << c.what;
    EXPECT_EQ((png.format & PNG_FORMAT_FLAG_COLORMAP) != 0, c.palette) << c.what;
    png_image_free(&png);
    RgbImage back;
    ASSERT_TRUE(ReadPng(path, back)) << c.what;
    EXPECT_EQ(back.width, image.width) << c.what;
    EXPECT_EQ(back.height, image.height) << c.what;
    EXPECT_TRUE(back.rgb == image.rgb) << c.what;
  }
}
