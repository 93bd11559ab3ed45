// Opening another configuration of the set's folder: the loaded one read again from its file with
// FKiSS started afresh, the retry with an empty pixel store when expanded memory runs out, and the
// end of the viewer when the load fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands_fixture.h"
#include "host/run/program_runner.h"
#include "support/text_screen_rows.h"
#include "viewer/menu_commands.h"
#include "viewer/viewer_loop.h"
#include "pc98/dos/machine_calls.h"

namespace {

// KISS.CNF: objects 0 and 1 at (10, 20) and (200, 100), with an INITIALIZE handler that moves
// object 1 five pixels right each time it runs.
kw::KissSet ScriptedSet() {
  kw::KissSet set = BlockSet(448, 320, {{10, 20, 30, 30, 9}, {200, 100, 40, 20, 12}});
  set.cnfName = "KISS.CNF";
  set.cnf.Fkiss("EventHandler");
  set.cnf.Fkiss("initialize() move(#1,5,0)");
  return set;
}

// A configuration of 256 x 256 4-bit cels of its own, two pages of the pixel store each.
kw::KissSet BigCels(const std::string& cnf, const std::string& prefix, int cels) {
  kw::KissSet set;
  set.cnfName = cnf;
  set.cnf.Playfield(448, 320).Palette("P.KCF");
  set.AddPalette("P.KCF", kw::Palette::Make(24, 16, 1, [](int, int c) {
    return kw::Rgb{static_cast<uint8_t>(c * 16), 0, 0};
  }));
  std::vector<kw::Position> positions;
  for (int i = 0; i < cels; ++i) {
    const std::string name = prefix + std::to_string(i) + ".CEL";
    set.cnf.Cel({.object = i, .file = name});
    set.AddCel(name, kw::Cel::Filled(4, 256, 256, static_cast<uint8_t>(3 + i)));
    positions.push_back({10 * i, 10 * i});
  }
  set.cnf.Set(0, positions);
  return set;
}

TEST_F(CommandsTest, TheLoadedConfigurationChosenAgainComesBackFromItsFileWithFkissAfresh) {
  kw::KissSet set = ScriptedSet();
  set.AddText("OTHER.CNF", "(448,320)\r\n%P.KCF\r\n#0 B0.CEL\r\n$0 0,0\r\n");
  ASSERT_NO_FATAL_FAILURE(StartOn(set, kMode640x480));
  std::vector<int> before, after;
  std::vector<HeardEvent> startUp;
  WhenShown();
  script.After(20, [&] {
    before = {ObjectTable[2].x[0] - ViewLeft, ObjectTable[2].y[0] - ViewTop};
    // Where a drag would have left it.
    ObjectTable[2].x[0] = static_cast<int16_t>(ObjectTable[2].x[0] + 50);
    startUp = heardEvents;
    heardEvents.clear();
  });
  ChooseFromIcon(1, 1, 0);  // " KISS.CNF", before " OTHER.CNF"
  script.After(100, [&] { after = {ObjectTable[2].x[0] - ViewLeft, ObjectTable[2].y[0] - ViewTop}; });
  script.Key(20, kKeyEsc);
  script.Play();

  ASSERT_NO_THROW(RunViewer());

  ASSERT_TRUE(script.Done());
  EXPECT_STREQ(CnfFileName, "KISS.CNF");
  EXPECT_EQ(before, (std::vector<int>{205, 100})) << "the file's place and INITIALIZE's move";
  EXPECT_EQ(after, before) << "the drag is gone and INITIALIZE moved it once more, from the file's place";
  const std::vector<HeardEvent> events = {{kEventInitialize, 0, true}, {kEventBegin, 0, true}, {kEventSet, 0, true},
                                          {kEventCol, 0, true}};
  EXPECT_EQ(startUp, events);
  std::vector<HeardEvent> reload = events;
  reload.push_back({kEventEnd, 0, true});
  EXPECT_EQ(heardEvents, reload);
  EXPECT_TRUE(ViewerFlags & kFlagFkissActive);
}

struct RetryCase {
  const char* name;
  uint16_t emsPages;  // free pages of the machine
  uint16_t flags;
  int result;
  const char* errTail;  // how standard error ends
  bool messageStays;    // whether the text screen still shows the memory message
};

void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }

class OtherCnfMemory : public CommandsTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(OtherCnfMemory, IsRetriedOnceWithAnEmptyPixelStore) {
  const RetryCase& c = GetParam();
  // With the store's first page, KISS.CNF takes 7 pages and OTHER.CNF 9: not both in 10.
  kw::KissSet set = BigCels("KISS.CNF", "A", 3);
  const kw::KissSet other = BigCels("OTHER.CNF", "B", 4);
  set.files.insert(set.files.end(), other.files.begin(), other.files.end());
  set.AddText("OTHER.CNF", other.cnf.Text());
  Profile profile;
  profile.emsFreePages = c.emsPages;
  ASSERT_NO_FATAL_FAILURE(ShowOn(set, kMode640x480, profile, c.flags));
  TheMachine().console.ClearOutput();
  ChooseItem(1);  // " OTHER.CNF"
  script.Play();

  EXPECT_EQ(OpenOtherCnf(), c.result);

  const std::string& err = TheMachine().console.Output(2);
  EXPECT_NE(err.find("EMS not enough\n"), std::string::npos) << err;
  ASSERT_GE(err.size(), std::string(c.errTail).size());
  EXPECT_EQ(err.substr(err.size() - std::string(c.errTail).size()), c.errTail) << err;
  EXPECT_EQ(TextScreenShows("EMS not enough"), c.messageStays);
  if (c.result != 0) return;
  EXPECT_STREQ(CnfFileName, "OTHER.CNF");
  // The new set's first cel, at playfield (0, 0), shows in its own colour.
  EXPECT_EQ(MonitorIndexAt(ViewLeft + 5, ViewTop + 5), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Ems, OtherCnfMemory,
    ::testing::Values(
        // The retry takes the first attempt's memory message off the screen.
        RetryCase{"TheRetryLoadsIt", 10, kViewerFlagsAtStart, 0, "EMS not enough\n\x1b[1A\x1b[K", false},
        RetryCase{"TooLittleEvenAloneFails", 8, kViewerFlagsAtStart, 1, "EMS not enough\n\a\n", true},
        // Without the cel-file table the store was emptied before the load: no second try.
        RetryCase{"WithoutTheCelFileTableNoRetry", 8, kViewerFlagsAtStart | kFlagNoCelFileTable, 1,
                  "EMS not enough\n", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Three configurations of the same blocks, listed in this order in the menu: FULL.CNF, whose
// script fills the macro space, so that FKiSS goes off after it started; KISS.CNF, whose script
// fits; OTHER.CNF, without FKiSS. The set given starts on `first`.
constexpr int kFullItem = 0, kKissItem = 1, kOtherItem = 2;

kw::KissSet ThreeConfigurations(const std::string& first) {
  const std::vector<Block> blocks = {{10, 20, 30, 30, 9}, {200, 100, 40, 20, 12}, {300, 200, 20, 20, 3}};
  kw::KissSet full = BlockSet(448, 320, blocks), kiss = full, other = full;
  full.cnf.Fkiss("EventHandler");
  full.cnf.Fkiss("begin()");
  // 70000 bytes of records: beyond the macro space of every level.
  for (int i = 0; i < 7000; ++i) full.cnf.Fkiss("map(#0) map(#2)");
  kiss.cnf.Fkiss("EventHandler");
  kiss.cnf.Fkiss("begin() timer(0,10)");
  kiss.cnf.Fkiss("alarm(0) timer(0,10) altmap(#2)");
  kw::KissSet set = other;
  set.cnfName = first;
  set.AddText("FULL.CNF", full.cnf.Text());
  set.AddText("KISS.CNF", kiss.cnf.Text());
  set.AddText("OTHER.CNF", other.cnf.Text());
  return set;
}

// What the program holds of the machine: far heap blocks, the largest free block, the vectors
// of the two interrupt controllers' lines.
struct HeldState {
  uint32_t blocks = 0, largestFree = 0;
  std::vector<FarPtr> vectors;
  bool operator==(const HeldState&) const = default;
};

HeldState Held() {
  HeldState s;
  s.blocks = TheMachine().heap.BlocksInUse();
  s.largestFree = TheMachine().heap.LargestFree();
  for (int v = 0; v < 0x20; ++v) s.vectors.push_back(DosGetVect(static_cast<uint8_t>(v)));
  return s;
}

void PrintTo(const HeldState& s, std::ostream* os) {
  *os << s.blocks << " blocks, largest free " << s.largestFree << ", vectors";
  for (const FarPtr& v : s.vectors) *os << " " << v.seg << ":" << v.off;
}

// OTHER.CNF opened again after FULL.CNF or KISS.CNF holds what it held before they were opened,
// whether their FKiSS is still on or went off with a full macro space.
struct TearDownCase {
  const char* what;
  int item;
  bool fkissOn;  // after the load
};

void PrintTo(const TearDownCase& c, std::ostream* os) { *os << c.what; }

class OtherCnfTearDown : public CommandsTest, public ::testing::WithParamInterface<TearDownCase> {};

TEST_P(OtherCnfTearDown, GivesBackTheHeapAndTheVectorsWhateverTheFkissBitSays) {
  const TearDownCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartOn(ThreeConfigurations("OTHER.CNF"), kMode640x480));
  const FarPtr machineTimer = DosGetVect(0x08);
  HeldState before, after, again;
  bool fkissOn = !c.fkissOn;
  WhenShown();
  // The first reading after a reload of OTHER.CNF itself, so that all three come from one path.
  ChooseFromIcon(1, 1, kOtherItem);
  script.After(100, [&] { before = Held(); });
  ChooseFromIcon(1, 1, c.item);
  script.After(100, [&] { fkissOn = ViewerFlags & kFlagFkissActive; });
  ChooseFromIcon(1, 1, kOtherItem);
  script.After(100, [&] { after = Held(); });
  ChooseFromIcon(1, 1, c.item);
  ChooseFromIcon(1, 1, kOtherItem);
  script.After(100, [&] { again = Held(); });
  script.Key(20, kKeyEsc);
  script.Play();

  ASSERT_NO_THROW(RunViewer());

  ASSERT_TRUE(script.Done());
  EXPECT_EQ(fkissOn, c.fkissOn) << c.what;
  EXPECT_EQ(before.vectors.at(0x08), machineTimer);
  EXPECT_EQ(after, before) << c.what;
  EXPECT_EQ(again, before) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Fkiss, OtherCnfTearDown,
    ::testing::Values(TearDownCase{"after a full macro space", kFullItem, false},
                      TearDownCase{"after a script that fits", kKissItem, true}));

// A whole run that opens the configurations in turn, many more times than the C library has room
// for exit actions: each load takes no new one, and the end gives back every vector, the mask of
// the timer's line and the expanded memory.
TEST_F(CommandsTest, ARunThatOpensConfigurationsInTurnGivesEverythingBack) {
  FreshMachine();
  std::vector<FarPtr> vectors;
  for (int v = 0; v < 0x20; ++v) vectors.push_back(DosGetVect(static_cast<uint8_t>(v)));
  const uint16_t freePages = TheMachine().ems->FreePages();
  const uint16_t handles = TheMachine().ems->HandleCount();
  ASSERT_TRUE(kw::WriteSet(dir.path(), ThreeConfigurations("KISS.CNF")));
  std::vector<size_t> exitActions;
  WhenShown();
  script.After(20, [&] { exitActions.push_back(TheMachine().process.exitActions.size()); });
  for (int round = 0; round < 20; ++round) {
    ChooseFromIcon(1, 1, kFullItem);
    ChooseFromIcon(1, 1, kKissItem);
    script.After(100, [&] { exitActions.push_back(TheMachine().process.exitActions.size()); });
  }
  script.Key(20, kKeyEsc);
  script.Play();

  const int status = RunProgram({"/usr/local/bin/modavu", dir.File("KISS.CNF")});

  EXPECT_EQ(status, 0) << TheMachine().console.Output(2);
  EXPECT_TRUE(script.Done()) << script.Played();
  const std::string out = TheMachine().console.Output(1);
  size_t starts = 0;
  for (size_t at = out.find("Using fkiss commands"); at != std::string::npos; at = out.find("Using fkiss", at + 1)) {
    ++starts;
  }
  EXPECT_EQ(starts, 41u) << "every load started the engine";
  ASSERT_EQ(exitActions.size(), 21u);
  EXPECT_EQ(exitActions, std::vector<size_t>(21, exitActions[0]));
  for (int v = 0; v < 0x20; ++v) EXPECT_EQ(DosGetVect(static_cast<uint8_t>(v)), vectors[v]) << "vector " << v;
  EXPECT_TRUE(In8(0x02) & 1) << "IRQ 0 masked";
  EXPECT_EQ(TheMachine().ems->FreePages(), freePages);
  EXPECT_EQ(TheMachine().ems->HandleCount(), handles);
}

TEST_F(CommandsTest, AFailedLoadEndsTheViewerWhateverKeysWait) {
  kw::KissSet set = BigCels("KISS.CNF", "A", 3);
  const kw::KissSet other = BigCels("OTHER.CNF", "B", 4);
  set.files.insert(set.files.end(), other.files.begin(), other.files.end());
  set.AddText("OTHER.CNF", other.cnf.Text());
  Profile profile;
  profile.emsFreePages = 8;
  ASSERT_NO_FATAL_FAILURE(StartOn(set, kMode640x480, profile));
  WhenShown();
  ChooseFromIcon(1, 1, 1);  // " OTHER.CNF", which does not fit
  // Typed while the load ran: they must not keep a viewer without a set going.
  script.Key(0, 'x').Key(0, '1');
  script.Play();

  ASSERT_NO_THROW(RunViewer());

  EXPECT_TRUE(script.Done());
  EXPECT_STREQ(CnfFileName, "OTHER.CNF");
  EXPECT_NE(TheMachine().console.Output(2).find("EMS not enough\n\a\n"), std::string::npos);
}

}  // namespace
