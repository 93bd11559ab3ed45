// The document viewer on files written for the test: the window for the lines read, scrolling by
// pushing its edges, by the cursor keys and by ROLL UP / ROLL DOWN to the end and back, the read
// limits (1023 characters a read, 2000 display lines), a UTF-8 document shown in Shift-JIS, and
// the messages for a file that does not open.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "drag/drag_fixture.h"
#include "host/headless/script_player.h"
#include "pc98/core/sjis.h"
#include "popup/text_file_viewer.h"
#include "render/ui_colours.h"
#include "support/program_harness.h"
#include "support/window_watch.h"

namespace {

using namespace drag_fixture;

constexpr uint8_t kText = 200, kBack = 100;

std::string Numbered(int i) {
  char s[24];
  std::snprintf(s, sizeof s, "line %04d", i);
  return s;
}

// Lines "line 0001" ... of a DOS text file.
std::string NumberedFile(int lines) {
  std::string text;
  for (int i = 1; i <= lines; ++i) text += Numbered(i) + "\r\n";
  return text;
}

class DocumentViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Start({}));
    TextColour = kText;
    BackColour = kBack;
    PaintPattern();
    directory = dir.path() + "/";
  }

  // Every text row of the snapshot shows the numbered line first, first + 1, ... (their line
  // feeds as a blank column). After the window has closed.
 public:
  static std::string ShowsNumbered(const WindowSnapshot& w, int first) {
    const int rows = (w.Height() - 3) / 16;
    for (int k = 0; k < rows; ++k) {
      const std::string problem = ShowsText(w, w.x1 + 2, w.y1 + 2 + 16 * k, Numbered(first + k) + " ");
      if (!problem.empty()) return "row " + std::to_string(k) + ": " + problem;
    }
    return "";
  }


 protected:
  TempDir dir;
  std::string directory;
};

// Scripts played one after another: each starts once the one before it has finished and the
// viewer has had a while to settle, when the open window is snapshot. The last phase should close
// the window.
class Phases {
 public:
  Phases(WindowWatch& watch, std::vector<std::string> scripts) : state_(std::make_shared<State>()) {
    state_->watch = &watch;
    for (const std::string& text : scripts) {
      std::vector<ScriptStep> steps;
      const std::string problem = ParseScript(text, steps);
      if (!problem.empty()) throw std::invalid_argument(problem);
      state_->players.emplace_back(std::move(steps));
    }
    auto state = state_;
    state->players[0].Start(TheMachine().clock.NowMicros());
    OnEveryYield([state] { state->OnYield(); });
  }

 private:
  static constexpr uint64_t kSettleMicros = 30'000, kLimitMicros = 20'000'000;
  struct State {
    WindowWatch* watch;
    std::vector<ScriptPlayer> players;
    size_t current = 0;
    uint64_t finishedAt = 0, startedAt = 0;

    void OnYield() {
      const uint64_t now = TheMachine().clock.NowMicros();
      if (startedAt == 0) startedAt = now;
      if (now > startedAt + kLimitMicros) throw std::runtime_error("the viewer did not return");
      if (current >= players.size()) return;
      ScriptPlayer& p = players[current];
      p.Play(TheMachine(), now);
      if (!p.Finished() || current + 1 == players.size()) return;
      if (finishedAt == 0) finishedAt = now;
      if (now < finishedAt + kSettleMicros) return;
      watch->SnapshotAfter(0);
      finishedAt = 0;
      players[++current].Start(now);
    }
  };
  std::shared_ptr<State> state_;
};

// The pointer pushed n times against the bottom (dy > 0) or top (dy < 0) edge.
std::string Pushes(int n, int dy) {
  std::string script;
  for (int i = 0; i < n; ++i) script += "move 0 " + std::to_string(dy) + "\nwait 4\n";
  return script;
}

TEST_F(DocumentViewerTest, AShortFileGetsAWindowOfItsLinesAndNoScrolling) {
  dir.Write("SHORT.TXT", NumberedFile(10));
  MouseSetPos(400, 300);
  const std::vector<uint8_t> before = Screen();
  WindowWatch watch;
  watch.SnapshotAfter(40);
  watch.SnapshotAfter(200);
  // Pushing the edge scrolls nothing; ESC closes.
  PlayMouse("wait 50\n" + Pushes(20, 8) + "wait 50\nkey esc");

  TextFileViewer(directory.c_str(), "short.txt", 0, 0, 0, 20);

  EXPECT_EQ(FirstDifference(before, Screen()), "") << "the screen is put back";
  EXPECT_EQ(MouseState.MouseMaxY, 479) << "the mouse has the screen again";
  ASSERT_EQ(watch.Snapshots().size(), 2u);
  const WindowSnapshot& w = watch.Snapshots()[1];
  EXPECT_EQ(w.Width(), 40 * 8 + 4);
  EXPECT_EQ(w.Height(), 10 * 16 + 4) << "10 rows for 10 lines, not the 20 asked for";
  EXPECT_EQ(w.x2, 399);
  EXPECT_EQ(w.y2, 299);
  EXPECT_EQ(ShowsNumbered(w, 1), "");
}

TEST_F(DocumentViewerTest, PushingTheEdgesScrollsToTheEndAndBack) {
  dir.Write("LONG.TXT", NumberedFile(60));
  MouseSetPos(400, 300);
  const std::vector<uint8_t> before = Screen();
  WindowWatch watch;
  // 10 rows of 60 lines: 50 pushes reach the end, and more do nothing. Back up, the pointer first
  // crosses the window (150 pixels), then pushes the top edge 50 times and more.
  Phases phases(watch, {"wait 50\n" + Pushes(20, 6), Pushes(40, 6), Pushes(100, -6), "click left"});

  TextFileViewer(directory.c_str(), "LONG.TXT", 0, 0, 20, 10);

  EXPECT_EQ(FirstDifference(before, Screen()), "");
  ASSERT_EQ(watch.Snapshots().size(), 3u);
  EXPECT_EQ(watch.Snapshots()[0].Height(), 10 * 16 + 4);
  EXPECT_EQ(watch.Snapshots()[0].Width(), 20 * 8 + 4);
  // The snapshots are compared after the window has closed, and draw on the screen.
  EXPECT_EQ(ShowsNumbered(watch.Snapshots()[0], 21), "") << "one row a push";
  EXPECT_EQ(ShowsNumbered(watch.Snapshots()[1], 51), "") << "the last line at the bottom";
  EXPECT_EQ(ShowsNumbered(watch.Snapshots()[2], 1), "") << "back at the top";
}

TEST_F(DocumentViewerTest, RollKeysPageToTheEndAndBackAndCursorKeysStep) {
  dir.Write("LONG.TXT", NumberedFile(60));
  MouseSetPos(400, 300);
  WindowWatch watch;
  // The keys page while they are held, a page every pass.
  Phases phases(watch, {"wait 50\npress rollup\nwait 100\nrelease rollup", "press rolldown\nwait 100\nrelease rolldown",
                        "key down\nkey down\nkey down\nkey up", "key esc"});

  TextFileViewer(directory.c_str(), "LONG.TXT", 0, 0, 20, 10);

  ASSERT_EQ(watch.Snapshots().size(), 3u);
  EXPECT_EQ(ShowsNumbered(watch.Snapshots()[0], 51), "") << "at the end";
  EXPECT_EQ(ShowsNumbered(watch.Snapshots()[1], 1), "") << "back at the start";
  EXPECT_EQ(ShowsNumbered(watch.Snapshots()[2], 3), "") << "three rows down, one up";
}

TEST_F(DocumentViewerTest, ShiftWithAPushPagesAndTheFirstLineAndCountChooseTheLines) {
  dir.Write("LONG.TXT", NumberedFile(60));
  MouseSetPos(400, 300);
  WindowWatch watch;
  Phases phases(watch, {"wait 50", "press shift\nmove 0 6\nwait 2\nrelease shift", "key esc"});

  // From line 10, 30 file lines, in 5 rows.
  TextFileViewer(directory.c_str(), "LONG.TXT", 10, 30, 20, 5);

  ASSERT_EQ(watch.Snapshots().size(), 2u);
  EXPECT_EQ(watch.Snapshots()[0].Height(), 5 * 16 + 4);
  EXPECT_EQ(ShowsNumbered(watch.Snapshots()[0], 10), "");
  EXPECT_EQ(ShowsNumbered(watch.Snapshots()[1], 14), "") << "a page of four rows on";
}

TEST_F(DocumentViewerTest, ALineOf2000CharactersIsReadIn1023CharacterPieces) {
  std::string line;
  for (int i = 0; i < 2000; ++i) line += static_cast<char>('a' + i % 26);
  dir.Write("WIDE.TXT", line + "\r\n");
  MouseSetPos(400, 479);
  WindowWatch watch;
  Phases phases(watch, {"wait 50", "press rollup\nwait 100\nrelease rollup", "key esc"});

  TextFileViewer(directory.c_str(), "WIDE.TXT", 0, 0, 40, 0);

  ASSERT_EQ(watch.Snapshots().size(), 2u);
  // 1023 characters make 26 display lines (the last of 23), the other 977 and the line feed 25.
  const WindowSnapshot& first = watch.Snapshots()[0];
  EXPECT_EQ(first.Height(), 29 * 16 + 4) << "as many rows as the screen has";
  EXPECT_EQ(ShowsText(first, first.x1 + 2, first.y1 + 2, line.substr(0, 40)), "");
  EXPECT_EQ(ShowsText(first, first.x1 + 2, first.y1 + 2 + 16 * 25, line.substr(1000, 23)), "");
  EXPECT_EQ(ShowsText(first, first.x1 + 2, first.y1 + 2 + 16 * 26, line.substr(1023, 40)), "");
  // At the end, display line 50 (the last) is at the bottom, display line 22 at the top.
  const WindowSnapshot& end = watch.Snapshots()[1];
  EXPECT_EQ(ShowsText(end, end.x1 + 2, end.y1 + 2 + 16 * 28, line.substr(1023 + 24 * 40) + " "), "");
  EXPECT_EQ(ShowsText(end, end.x1 + 2, end.y1 + 2, line.substr(22 * 40, 40)), "");
}

TEST_F(DocumentViewerTest, AFileOf3000LinesShowsItsFirst1999) {
  dir.Write("HUGE.TXT", NumberedFile(3000));
  MouseSetPos(400, 479);
  WindowWatch watch;
  Phases phases(watch, {"wait 50\npress rollup\nwait 1900\nrelease rollup", "key esc"});

  TextFileViewer(directory.c_str(), "HUGE.TXT", 0, 0, 20, 0);

  ASSERT_EQ(watch.Snapshots().size(), 1u);
  // Reading stops before the display lines would reach 2000.
  EXPECT_EQ(ShowsNumbered(watch.Snapshots()[0], 1999 - 28), "");
}

// The whole of conventional memory: nine work buffers leave little of the heap beside them, and
// the one the viewer gives back holds fewer than 1999 display lines of 40 columns.
TEST(DocumentViewerMemory, ShowsWhatWasReadWhenMemoryRunsOut) {
  Profile profile;
  profile.heapBytes = 576 * 1024;
  ASSERT_TRUE(Start({}, kViewerFlagsAtStart, profile));
  const uint16_t buffers = WorkBufferCount;
  ASSERT_EQ(buffers, 9);
  TextColour = kText;
  BackColour = kBack;
  TempDir dir;
  std::string text;
  for (int i = 0; i < 2000; ++i) text += std::string(39, 'a' + i % 26) + "\n";
  dir.Write("WIDE.TXT", text);
  MouseSetPos(400, 479);
  const std::vector<uint8_t> before = Screen();
  WindowWatch watch;
  Phases phases(watch, {"wait 50", "key esc", "key esc"});

  TextFileViewer((dir.path() + "/").c_str(), "WIDE.TXT", 0, 0, 40, 0);

  EXPECT_EQ(FirstDifference(before, Screen()), "");
  EXPECT_EQ(WorkBufferCount, buffers) << "the buffers are taken again";
  ASSERT_EQ(watch.WindowsOpened(), 2) << "the message, then the document";
  ASSERT_EQ(watch.Snapshots().size(), 2u);
  const WindowSnapshot& message = watch.Snapshots()[0];
  EXPECT_EQ(ShowsText(message, message.x1 + 2, message.y1 + 2, "Not enough memory!"), "");
  const WindowSnapshot& document = watch.Snapshots()[1];
  EXPECT_EQ(document.Height(), 29 * 16 + 4);
  EXPECT_EQ(ShowsText(document, document.x1 + 2, document.y1 + 2, std::string(39, 'a') + " "), "");
}

struct SaveMemoryCase {
  const char* what;
  uint16_t emsFreePages;
  int rows;
};

void PrintTo(const SaveMemoryCase& c, std::ostream* os) { *os << c.what; }

class SaveMemoryTable : public ::testing::TestWithParam<SaveMemoryCase> {};

// Two work buffers, one of which the viewer gives back for reading: 65000 bytes hold 12 rows of a
// 40-column window; the free expanded memory adds 65000 bytes for every 4 pages.
TEST_P(SaveMemoryTable, TheWindowLosesRowsItCannotSaveAndStillScrollsToTheEnd) {
  const SaveMemoryCase& c = GetParam();
  Profile profile;
  profile.heapBytes = 2 * 65008 + 4096;
  profile.emsFreePages = c.emsFreePages;
  ASSERT_TRUE(Start({}, kViewerFlagsAtStart, profile));
  ASSERT_EQ(WorkBufferCount, 2);
  TextColour = kText;
  BackColour = kBack;
  PaintPattern();
  TempDir dir;
  dir.Write("LONG.TXT", NumberedFile(100));
  MouseSetPos(400, 479);
  const std::vector<uint8_t> before = Screen();
  WindowWatch watch;
  Phases phases(watch, {"wait 50", Pushes(100, 6), "key esc"});

  TextFileViewer((dir.path() + "/").c_str(), "LONG.TXT", 0, 0, 40, 0);

  EXPECT_EQ(FirstDifference(before, Screen()), "") << "the screen is put back";
  ASSERT_EQ(watch.Snapshots().size(), 2u);
  EXPECT_EQ(watch.Snapshots()[0].Height(), c.rows * 16 + 4);
  EXPECT_EQ(DocumentViewerTest::ShowsNumbered(watch.Snapshots()[1], 101 - c.rows), "");
}

INSTANTIATE_TEST_SUITE_P(Memory, SaveMemoryTable,
                         // The pixel store holds one page of them.
                         ::testing::Values(SaveMemoryCase{"less than a chunk of expanded memory", 4, 12},
                                           SaveMemoryCase{"one chunk of expanded memory", 5, 24},
                                           SaveMemoryCase{"plenty of expanded memory", 2048, 29}));

TEST_F(DocumentViewerTest, AUtf8DocumentIsShownInShiftJis) {
  const std::vector<std::string> utf8 = {"日本語の説明書", "ひらがな・カタカナ～①", "ｶﾀｶﾅ and ASCII"};
  std::string text;
  for (const std::string& s : utf8) text += s + "\n";
  dir.Write("README.TXT", text);
  MouseSetPos(400, 300);
  WindowWatch watch;
  watch.SnapshotAfter(40);
  PlayMouse("wait 50\nkey esc");

  TextFileViewer(directory.c_str(), "README.TXT", 0, 0, 0, 0);

  ASSERT_EQ(watch.Snapshots().size(), 1u);
  const WindowSnapshot& w = watch.Snapshots()[0];
  EXPECT_EQ(w.Height(), 3 * 16 + 4);
  for (size_t k = 0; k < utf8.size(); ++k) {
    const std::string sjis = Utf8ToSjis(utf8[k]);
    ASSERT_EQ(sjis.find('?'), std::string::npos);
    EXPECT_EQ(ShowsText(w, w.x1 + 2, w.y1 + 2 + 16 * static_cast<int>(k), sjis + " "), "") << "line " << k;
  }
}

TEST_F(DocumentViewerTest, AUtf8CharacterCutByTheReadLimitIsShownWhole) {
  // "a" and 701 three-byte characters (700 would read as valid Shift-JIS): the first read of 1023
  // bytes ends two bytes into the 341st.
  std::string utf8 = "a";
  for (int i = 0; i < 701; ++i) utf8 += "あ";
  dir.Write("LONG.TXT", utf8 + "\n");
  MouseSetPos(400, 479);
  WindowWatch watch;
  Phases phases(watch, {"wait 50", "key esc"});

  TextFileViewer(directory.c_str(), "LONG.TXT", 0, 0, 40, 0);

  ASSERT_EQ(watch.Snapshots().size(), 1u);
  const WindowSnapshot& w = watch.Snapshots()[0];
  const std::string a = Utf8ToSjis("あ");
  std::string row;
  for (int i = 0; i < 20; ++i) row += a;
  // "a" and 19 characters (the 20th would start in the last column), 16 rows of 20, the 340th
  // alone at the end of the first read; the second read starts with the 341st.
  EXPECT_EQ(ShowsText(w, w.x1 + 2, w.y1 + 2, "a" + row.substr(0, 38)), "");
  EXPECT_EQ(ShowsText(w, w.x1 + 2, w.y1 + 2 + 16 * 16, row), "");
  EXPECT_EQ(ShowsText(w, w.x1 + 2, w.y1 + 2 + 16 * 17, a), "");
  EXPECT_EQ(ShowsText(w, w.x1 + 2, w.y1 + 2 + 16 * 18, row), "");
}

// A real set's document, and the same text saved as UTF-8 the way a newer editor would: both
// show the same pages.
TEST_F(DocumentViewerTest, ARealDocumentInUtf8ShowsAsTheOriginal) {
  SKIP_WITHOUT_KISS_SETS();
  const std::string setDirectory = KissSetsDir() + "/kisryoko/";
  const std::string original = ReadWholeFile(setDirectory + "KISRYOKO.DOC");
  ASSERT_FALSE(original.empty());
  dir.Write("KISRYOKO.DOC", SjisToUtf8(original));
  std::vector<std::vector<WindowSnapshot>> shown;
  for (const std::string& where : {setDirectory, directory}) {
    MouseSetPos(400, 479);
    WindowWatch watch;
    Phases phases(watch, {"wait 50", "press rollup\nwait 1\nrelease rollup", "key esc"});
    TextFileViewer(where.c_str(), "KISRYOKO.DOC", 0, 0, 0, 0);
    shown.push_back(watch.Snapshots());
  }
  ASSERT_EQ(shown[0].size(), 2u);
  ASSERT_EQ(shown[1].size(), 2u);
  for (size_t i = 0; i < 2; ++i) EXPECT_TRUE(shown[0][i].pixels == shown[1][i].pixels) << "page " << i;
  EXPECT_FALSE(shown[0][0].pixels == shown[0][1].pixels) << "the keys paged";
}

// A document far larger than what the window shows: its start is UTF-8, and a byte at its end
// would make it neither UTF-8 nor Shift-JIS. The start decides, and the rest is never read.
TEST_F(DocumentViewerTest, TheEncodingIsToldFromTheStartWithoutReadingTheWholeFile) {
  // Lines that together are no valid Shift-JIS.
  const std::vector<std::string> utf8 = {"日本語の説明書", "ひらがな・カタカナ～①", "ｶﾀｶﾅ and ASCII"};
  std::string text;
  for (const std::string& s : utf8) text += s + "\n";
  constexpr uintmax_t kSize = 64u << 20;
  dir.Write("HUGE.TXT", text);
  std::filesystem::resize_file(dir.File("HUGE.TXT"), kSize - 1);
  {
    std::ofstream tail(dir.File("HUGE.TXT"), std::ios::binary | std::ios::app);
    tail.put('\xff');
  }
  ASSERT_EQ(std::filesystem::file_size(dir.File("HUGE.TXT")), kSize);
  MouseSetPos(400, 300);
  WindowWatch watch;
  watch.SnapshotAfter(40);
  PlayMouse("wait 50\nkey esc");
  const uint64_t readBefore = TheMachine().fileBytesRead;

  TextFileViewer(directory.c_str(), "HUGE.TXT", 0, 0, 0, 0);

  ASSERT_EQ(watch.Snapshots().size(), 1u);
  const WindowSnapshot& w = watch.Snapshots()[0];
  for (size_t k = 0; k < utf8.size(); ++k) {
    EXPECT_EQ(ShowsText(w, w.x1 + 2, w.y1 + 2 + 16 * static_cast<int>(k), Utf8ToSjis(utf8[k]) + " "), "")
        << "line " << k;
  }
  // The sample, and the 2000 reads of at most 1023 bytes the lines take at most.
  EXPECT_LT(TheMachine().fileBytesRead - readBefore, 64u * 1024 + 2000u * 1023);
}

TEST_F(DocumentViewerTest, AShiftJisDocumentIsShownAsItIs) {
  const std::string sjis = Utf8ToSjis("説明書です");
  dir.Write("README.TXT", sjis + "\r\n");
  MouseSetPos(400, 300);
  WindowWatch watch;
  watch.SnapshotAfter(40);
  PlayMouse("wait 50\nclick right");

  TextFileViewer(directory.c_str(), "README.TXT", 0, 0, 0, 0);

  ASSERT_EQ(watch.Snapshots().size(), 1u);
  const WindowSnapshot& w = watch.Snapshots()[0];
  EXPECT_EQ(ShowsText(w, w.x1 + 2, w.y1 + 2, sjis + " "), "");
}

TEST_F(DocumentViewerTest, AFileThatDoesNotOpenIsNamedInAMessage) {
  MouseSetPos(400, 300);
  const std::vector<uint8_t> before = Screen();
  const uint16_t buffers = WorkBufferCount;
  WindowWatch watch;
  watch.SnapshotAfter(40);
  PlayMouse("wait 50\nclick left");

  TextFileViewer(directory.c_str(), "NOPE.TXT", 0, 0, 0, 0);

  EXPECT_EQ(FirstDifference(before, Screen()), "");
  EXPECT_EQ(WorkBufferCount, buffers) << "the work buffers are taken again";
  ASSERT_EQ(watch.Snapshots().size(), 1u);
  const WindowSnapshot& w = watch.Snapshots()[0];
  EXPECT_EQ(w.Width(), 19 * 8 + 4);
  EXPECT_EQ(ShowsText(w, w.x1 + 2, w.y1 + 2, "Can't open NOPE.TXT"), "");
}

}  // namespace
