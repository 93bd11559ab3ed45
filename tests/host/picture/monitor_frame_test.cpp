// The window's frame: after any change of the devices it holds what the monitor shows, and an
// update names exactly the rows that changed, or none.
#include <gtest/gtest.h>

#include <functional>

#include "host/picture/monitor_frame.h"
#include "pc98/video/board_ports.h"
#include "pc98/dos/dos_file.h"
#include "pc98/machine/machine.h"
#include "support/program_harness.h"
#include "pc98/dos/machine_calls.h"

namespace {

constexpr uint16_t kWindow = 0xE000;
const ChipPorts chip = ChipAtOffset(0);

// A 640 x 480 picture with a few colours and pixels, E000 the board's window over bank 0.
void BoardPicture() {
  FreshMachine();
  Out8(0x6A, 0x00);
  ShowMode00(chip);
  chip.GR(0x0B, 0x20);
  chip.GR(0x09, 0);
  SetDac(chip, 1, 63, 0, 0);
  SetDac(chip, 2, 32, 16, 63);
  FarFill({0, kWindow}, 1, 640 * 3);
}

// The frame's pixels match a capture of the monitor.
void ExpectShowsTheMonitor(const MonitorFrame& frame, const char* what) {
  const RgbImage image = CaptureMonitor();
  ASSERT_EQ(frame.Width(), image.width) << what;
  ASSERT_EQ(frame.Height(), image.height) << what;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const auto rgb = image.At(x, y);
      const uint32_t expected = uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2];
      ASSERT_EQ(frame.Pixels()[y * image.width + x], expected) << what << " at " << x << "," << y;
    }
}

}  // namespace

TEST(MonitorFrame, AnUpdateNamesTheRowsThatChanged) {
  struct Case {
    const char* what;
    std::function<void()> change;
    int top, bottom;  // rows reported; top == bottom: none
    bool stale = true;  // as Stale() sees it: a write anywhere in the memory is enough
  } cases[] = {
      {"nothing", [] {}, 0, 0, false},
      {"reads and register writes that do not show",
       [] {
         PeekB({0, kWindow});
         chip.In(0x3DA);
         chip.GR(0x05, 0x40);
         SetDac(chip, 1, 63, 0, 0);
       },
       0, 0, false},
      {"a pixel", [] { PokeB({10 * 640 + 5, kWindow}, 2); }, 10, 11},
      {"a block across rows", [] { FarFill({20 * 640 + 600, kWindow}, 2, 100); }, 20, 22},
      {"memory below the picture", [] { TheMachine().board->Chip().Vram().Fill(640 * 480, 2, 640); }, 0, 0},
      {"a colour", [] { SetDac(chip, 1, 0, 63, 0); }, 0, 480},
      {"the pixel mask", [] { chip.Out(0x3C6, 0x01); }, 0, 480},
      {"the display start", [] { chip.CR(0x0D, 160); }, 0, 480},
      {"the monitor switched to the PC-98", [] { Out8(0x40E1, 0xFA); }, 0, 400},
      {"the picture blanked", [] { chip.SR(0x01, 0x20); }, 0, 480},
  };
  for (const Case& c : cases) {
    BoardPicture();
    MonitorFrame frame;
    RowSpan first = frame.Update();
    EXPECT_EQ(first.top, 0) << c.what;
    EXPECT_EQ(first.bottom, 480) << c.what;
    EXPECT_FALSE(frame.Stale()) << c.what;
    c.change();
    EXPECT_EQ(frame.Stale(), c.stale) << c.what;
    RowSpan rows = frame.Update();
    if (c.top == c.bottom) {
      EXPECT_TRUE(rows.Empty()) << c.what << ": rows " << rows.top << "-" << rows.bottom;
    } else {
      EXPECT_EQ(rows.top, c.top) << c.what;
      EXPECT_EQ(rows.bottom, c.bottom) << c.what;
    }
    ExpectShowsTheMonitor(frame, c.what);
    EXPECT_TRUE(frame.Update().Empty()) << c.what;
  }
}

TEST(MonitorFrame, DrawingCountsAsWorkWhetherOrNotItShows) {
  BoardPicture();
  MonitorFrame frame;
  frame.Update();
  frame.WrittenSinceAsked();
  EXPECT_FALSE(frame.WrittenSinceAsked());
  // Drawn while the monitor shows the PC-98's screen: nothing to present, but the program works.
  Out8(0x40E1, 0xFA);
  frame.Update();
  PokeB({0, kWindow}, 2);
  EXPECT_TRUE(frame.WrittenSinceAsked());
  EXPECT_FALSE(frame.WrittenSinceAsked());
  EXPECT_TRUE(frame.Update().Empty());
  SetDac(chip, 7, 1, 2, 3);
  EXPECT_TRUE(frame.WrittenSinceAsked());
}

namespace {

TEST(MonitorFrame, ThePc98SideShowsTheTextScreenAsTheConsoleWritesIt) {
  BoardPicture();
  Out8(0x40E1, 0xFA);  // the CRT switch to the PC-98's own picture
  MonitorFrame frame;
  frame.Update();
  ExpectShowsTheMonitor(frame, "the text screen");
  EXPECT_FALSE(frame.Stale()) << "nothing written since";
  DosPrintf(DosStdout(), "HELLO");
  EXPECT_TRUE(frame.Stale());
  const RowSpan rows = frame.Update();
  EXPECT_FALSE(rows.Empty());
  ExpectShowsTheMonitor(frame, "after the console wrote");
  uint32_t lit = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 40; ++x) lit += frame.Pixels()[y * 640 + x] != 0;
  EXPECT_GT(lit, 20u) << "the letters are drawn";
  EXPECT_FALSE(frame.Stale());
}

}  // namespace
