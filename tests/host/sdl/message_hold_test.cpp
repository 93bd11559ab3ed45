// When the window holds the program's messages up as the set comes: the rule on what the program
// said before the board's picture, the hold's end on a clock the test gives, and the rule checked
// on whole runs of made and real sets.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/sdl/message_hold.h"
#include "host/picture/picture_capture.h"
#include "kisswriter/kiss_writer.h"
#include "support/program_harness.h"

namespace {

namespace kw = kisswriter;

constexpr uint64_t kSetComes = 5'000, kEnd = kSetComes + MessageHold::kLongestMicros;

Console Said(int stream, const char* text) {
  Console console;
  console.echo = false;
  if (stream != 0) console.Write(stream, text, std::strlen(text));
  return console;
}

}  // namespace

TEST(MessageHold, HoldsWhenTheSetComesAfterTheProgramSaidSomethingUntilTheLimit) {
  struct Case {
    const char* what;
    int stream;
    const char* text;
    bool holds;
  } cases[] = {
      {"nothing said", 0, "", false},
      {"the banner, the chip and the progress", 1,
       "MODAVU 0.1.0\nChip=CL-GD5434 VRAM 4MB\nConfiguration file 'A.CNF'\nNow loading...\r", false},
      {"the archiver's command line", 1, ">LHE.COM e -mn2 A.LZH /tmp\\ZEBTMP$0\\\n", false},
      {"a load error", 2, "'miss/BIKINI.CEL' Open error!\n", true},
      {"a bell on standard output", 1, "\aUnknown Cel \"PUDDLE5.CEL\"\n", true},
  };
  for (const Case& c : cases) {
    const Console console = Said(c.stream, c.text);
    MessageHold hold;
    EXPECT_FALSE(hold.Look(console, false, 1'000)) << c.what << ": the set is not there yet";
    EXPECT_EQ(hold.Look(console, true, kSetComes), c.holds) << c.what;
    if (!c.holds) {
      EXPECT_EQ(hold.EndMicros(), UINT64_MAX) << c.what;
      continue;
    }
    EXPECT_EQ(hold.EndMicros(), kEnd) << c.what;
    EXPECT_TRUE(hold.Look(console, true, kEnd - 1)) << c.what;
    EXPECT_FALSE(hold.Look(console, true, kEnd)) << c.what;
    EXPECT_EQ(hold.EndMicros(), UINT64_MAX) << c.what;
  }
}

TEST(MessageHold, OnlyWhatWasSaidBeforeTheSetCountsAndTheHoldComesOnce) {
  const Console error = Said(2, "Syntax error\n");
  {
    MessageHold hold;
    Console console = Said(0, "");
    EXPECT_FALSE(hold.Look(console, true, kSetComes));
    console.Write(2, "Can't open A.WAV\n", 17);
    EXPECT_FALSE(hold.Look(console, true, kSetComes + 1)) << "said once the set was in view";
  }
  {
    MessageHold hold;
    for (uint64_t t = 0; t < 2 * kEnd; t += 1'000) {
      ASSERT_FALSE(hold.Look(error, false, t)) << "the monitor stays on the PC-98 (/c)";
    }
  }
  {
    MessageHold hold;
    EXPECT_TRUE(hold.Look(error, true, kSetComes));
    hold.Dismiss();
    EXPECT_FALSE(hold.Holding());
    EXPECT_FALSE(hold.Look(error, true, kSetComes + 1));
    EXPECT_FALSE(hold.Look(error, false, kSetComes + 2)) << "the PC-98's screen again (a host program)";
    EXPECT_FALSE(hold.Look(error, true, kSetComes + 3)) << "and the board's picture once more";
  }
}

namespace {

constexpr uint8_t kEsc = 0x1B;

// Whether the program had said something by the time the monitor first showed the board's
// picture, in a whole run with ESC typed ahead: "yes", "no", or "no set" when it never showed.
std::string SaidBeforeTheSet(const std::string& file, const TempDir& tmp) {
  Machine& m = FreshMachine();
  m.process.environment["TMP"] = tmp.path();
  m.console.PushKey(kEsc);
  std::string said = "no set";
  m.yieldHooks.push_back([&said, &m] {
    if (said == "no set" && MonitorShowsBoard()) said = MessageHold::ProgramSaidSomething(m.console) ? "yes" : "no";
  });
  RunOnMachine({file});
  return said;
}

kw::KissSet TwoCels() {
  kw::KissSet set;
  set.cnfName = "TWO.CNF";
  set.cnf.Playfield(448, 320).Palette("P.KCF");
  set.cnf.Cel({.object = 0, .file = "A.CEL"}).Cel({.object = 1, .file = "B.CEL"});
  const kw::Position positions[] = {{10, 10}, {40, 40}};
  set.cnf.Set(0, positions);
  set.AddCel("A.CEL", kw::Cel::Filled(4, 8, 8, 1)).AddCel("B.CEL", kw::Cel::Filled(4, 8, 8, 2));
  set.AddPalette("P.KCF", kw::Palette::Make(12, 16, 1, [](int, int c) {
                   return kw::Rgb{static_cast<uint8_t>(c * 16), 0, 0};
                 }));
  return set;
}

}  // namespace

TEST(MessageHold, AMissingCelIsSaidAndAWholeSetIsNot) {
  TempDir dir, tmp;
  ASSERT_TRUE(kw::WriteSet(dir.path(), TwoCels()));
  EXPECT_EQ(SaidBeforeTheSet(dir.File("TWO.CNF"), tmp), "no");
  std::filesystem::remove(dir.File("B.CEL"));
  EXPECT_EQ(SaidBeforeTheSet(dir.File("TWO.CNF"), tmp), "yes");
  EXPECT_NE(TheMachine().console.Output(2).find("B.CEL' Open error!"), std::string::npos)
      << TheMachine().console.Output(2);
}

TEST(MessageHold, RealSetsSaySomethingOnlyWhenTheyMeetTrouble) {
  SKIP_WITHOUT_KISS_SETS();
  const std::string sets = KissSetsDir();
  struct Case {
    std::string file;
    const char* said;
  } cases[] = {
      {sets + "/kisryoko/RYOKO.CNF", "no"},
      {sets + "/litks13e/LITKS13.CNF", "no"},
      {sets + "/lucca1r/LUCCA.CNF", "no"},
      {sets + "/2ranmas/KISS.CNF", "no"},
      {sets + "/archives/2RANMAS.lzh", "no"},
      // The script names cels the set does not have: "Unknown Cel", with the bell.
      {sets + "/2ranmas/FKISSWAV.CNF", "yes"},
      // The archiver's warnings about the damaged headers.
      {sets + "/archives/FRKISMI4.lzh", "yes"},
      // Too many colours: the program ends before the set shows.
      {sets + "/archives/BALLS.LZH", "no set"},
  };
  for (const Case& c : cases) {
    TempDir tmp;
    EXPECT_EQ(SaidBeforeTheSet(c.file, tmp), c.said) << c.file << "\n" << TheMachine().console.Output(2);
  }
}
