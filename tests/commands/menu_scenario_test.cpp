// The whole program, headless, on a set with two configurations and two documents, driven through
// the menu bar's icons: a document opened and scrolled by rows, another display mode and back with BS,
// and the other configuration opened; checked on the pictures the monitor showed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands_fixture.h"
#include "host/run/program_runner.h"
#include "support/window_watch.h"
#include "viewer/viewer_loop.h"

namespace {

constexpr uint8_t kFirst = 9, kSecond = 12, kOther = 7, kPlayfield = 0;

// KISS.CNF: a 60 x 40 block in colour 9 at (10, 20) and a 50 x 50 one in colour 12 at
// (200, 100). OTHER.CNF: a 40 x 40 block in colour 7 at (300, 200). README.TXT of 60 lines,
// NOTES.DOC of one.
kw::KissSet TwoConfigurations() {
  kw::KissSet set = BlockSet(448, 320, {{10, 20, 60, 40, kFirst}, {200, 100, 50, 50, kSecond}});
  set.cnfName = "KISS.CNF";
  // Black and white among the colours, so that the popups' text stands out from their ground.
  std::erase_if(set.files, [](const auto& file) { return file.first == "P.KCF"; });
  set.AddPalette("P.KCF", kw::Palette::Make(24, 16, 1, [](int, int c) {
    const auto grey = static_cast<uint8_t>(c * 17);
    if (c == 0 || c == 15) return kw::Rgb{grey, grey, grey};
    return kw::Rgb{static_cast<uint8_t>(c * 16), static_cast<uint8_t>(255 - c * 16), 128};
  }));
  kw::CnfBuilder other;
  other.Playfield(448, 320).Palette("P.KCF").Cel({.object = 0, .file = "O0.CEL"});
  const std::vector<kw::Position> at = {{300, 200}};
  other.Set(0, at);
  set.AddText("OTHER.CNF", other.Text());
  set.AddCel("O0.CEL", kw::Cel::Filled(4, 40, 40, kOther));
  std::string readme;
  for (int i = 1; i <= 60; ++i) readme += "LINE " + std::to_string(100 + i) + "\r\n";
  set.AddText("README.TXT", readme);
  set.AddText("NOTES.DOC", "one line\r\n");
  return set;
}

// Palette indices of the monitor at a few points of each block, and between them.
struct Look {
  int width = 0, height = 0;
  std::vector<uint8_t> first, second, other;
};

Look LookAt(int left, int top) {
  Look look{CaptureMonitor().width, CaptureMonitor().height, {}, {}, {}};
  for (int d : {2, 20, 37}) {
    look.first.push_back(MonitorIndexAt(left + 10 + d, top + 20 + d));
    look.second.push_back(MonitorIndexAt(left + 200 + d, top + 100 + d));
    look.other.push_back(MonitorIndexAt(left + 300 + d, top + 200 + d));
  }
  return look;
}

// Row r of the text in a window snapshot: its 16 pixel rows from the frame's inner edge.
std::vector<uint8_t> TextRow(const WindowSnapshot& w, int r) {
  std::vector<uint8_t> row;
  for (int y = w.y1 + 2 + 16 * r; y < w.y1 + 2 + 16 * (r + 1); ++y) {
    for (int x = w.x1 + 2; x <= w.x2 - 2; ++x) row.push_back(w.At(x, y));
  }
  return row;
}

TEST_F(CommandsTest, ADocumentTheModesAndTheOtherConfigurationThroughTheIcons) {
  FreshMachine();
  ASSERT_TRUE(kw::WriteSet(dir.path(), TwoConfigurations()));
  WindowWatch watch;
  std::vector<Look> looks;
  auto look = [&](int left, int top) { return [&, left, top] { looks.push_back(LookAt(left, top)); }; };
  WhenShown();
  script.After(100, look(96, 80));
  // The documents, in the directory's order: NOTES.DOC, README.TXT.
  ChooseFromIcon(1, 0, 1);
  script.After(200, [&] { watch.SnapshotAfter(0); });
  // Three rows down with the cursor key.
  for (int i = 0; i < 3; ++i) script.Key(20, 0x0A);
  script.After(200, [&] { watch.SnapshotAfter(0); });
  script.Key(20, kKeyEsc);
  // 1024 x 768, then BS back to 640 x 480.
  ChooseFromIcon(0, 0, 9);
  script.After(200, look(288, 224));
  script.Key(20, 8).After(200, look(96, 80));
  // The other configuration, after KISS.CNF in the list.
  ChooseFromIcon(1, 1, 1);
  script.After(200, look(96, 80));
  script.Key(20, kKeyEsc);
  script.Play();

  const int status = RunProgram({"/usr/local/bin/modavu", "/m=0", dir.File("KISS.CNF")});

  EXPECT_EQ(status, 0) << TheMachine().console.Output(2);
  ASSERT_TRUE(script.Done());

  // The document: its first rows, then, three rows further, in the same window.
  const auto& shots = watch.Snapshots();
  ASSERT_EQ(shots.size(), 2u);
  const WindowSnapshot &top = shots[0], &scrolled = shots[1];
  EXPECT_GE(top.Width(), 78 * 8) << "80 columns, as far as the screen allows";
  EXPECT_EQ(scrolled.x1, top.x1);
  EXPECT_EQ(scrolled.y1, top.y1);
  const int rows = (top.Height() - 4) / 16;
  ASSERT_GT(rows, 4);
  EXPECT_NE(TextRow(top, 0), TextRow(top, 1)) << "text is shown";
  EXPECT_NE(TextRow(scrolled, 0), TextRow(top, 0)) << "the window scrolled";
  int shownAtTop = -1;
  for (int r = 1; r < rows; ++r) {
    if (TextRow(scrolled, 0) == TextRow(top, r)) shownAtTop = r;
  }
  EXPECT_EQ(shownAtTop, 3) << "the fourth line moved to the top";

  ASSERT_EQ(looks.size(), 4u);
  const std::vector<uint8_t> firsts(3, kFirst), seconds(3, kSecond), uncovered(3, kPlayfield), others(3, kOther);
  // On 640 x 480, then on 1024 x 768 with the playfield at (288, 224), then back.
  for (int i : {0, 1, 2}) {
    EXPECT_EQ(looks[i].first, firsts) << i;
    EXPECT_EQ(looks[i].second, seconds) << i;
    EXPECT_EQ(looks[i].other, uncovered) << i;
  }
  EXPECT_EQ(looks[0].width, 640);
  EXPECT_EQ(looks[1].width, 1024);
  EXPECT_EQ(looks[1].height, 768);
  EXPECT_EQ(looks[2].width, 640);
  // OTHER.CNF: its own block, and the bare playfield where KISS.CNF's were.
  EXPECT_EQ(looks[3].other, others);
  EXPECT_EQ(looks[3].first, uncovered);
  EXPECT_EQ(looks[3].second, uncovered);
}

}  // namespace
