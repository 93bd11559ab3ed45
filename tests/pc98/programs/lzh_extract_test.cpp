// The built-in LZH archivers: every method and header level the project's writer makes comes out
// as it went in, damage that real archives carry is survived, and hostile entries are contained.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

#include "kisswriter/kiss_writer.h"
#include "kisswriter/lzh_writer.h"
#include "pc98/programs/dos_exec.h"
#include "pc98/dos/dos_file.h"
#include "pc98/programs/lzh_extract.h"
#include "support/program_harness.h"

namespace {

namespace fs = std::filesystem;
namespace kw = kisswriter;

// Text, noise and long runs: literals, short and long matches, near and far positions.
kw::Bytes MixedData(size_t size, unsigned seed = 7) {
  std::mt19937 random(seed);
  kw::Bytes data;
  const std::string text = "#12 hair.cel *0 : 0 1 2 3 ; a KiSS set line\r\n";
  while (data.size() < size) {
    switch (random() % 4) {
      case 0: data.insert(data.end(), text.begin(), text.end()); break;
      case 1: for (int i = 0; i < 97; ++i) data.push_back(static_cast<uint8_t>(random())); break;
      case 2: data.insert(data.end(), 300 + random() % 700, static_cast<uint8_t>(random() % 3)); break;
      default: {
        // A copy of something far back.
        size_t from = data.empty() ? 0 : random() % data.size();
        size_t n = std::min<size_t>(data.size() - from, 200);
        for (size_t i = 0; i < n; ++i) data.push_back(data[from + i]);
      }
    }
  }
  data.resize(size);
  return data;
}

// An archive written into outer/, extracted by LHA.EXE into outer/WORK/.
struct Extracted {
  int status;
  std::string err;
  std::set<std::string> files;  // what is in outer/ afterwards, as paths under it
};

Extracted ExtractInto(const TempDir& outer, const kw::Bytes& archive) {
  Machine& m = FreshMachine();
  EXPECT_TRUE(kw::WriteBytes(outer.File("SET.LZH"), archive));
  fs::create_directory(outer.File("WORK"));
  Extracted result;
  std::string work = outer.path() + "\\WORK\\";
  result.status = DosExec("Z:\\LHA.EXE", {"Z:\\LHA.EXE", "e", "-mn2", outer.File("SET.LZH"), work});
  result.err = m.console.Output(2);
  for (const auto& e : fs::recursive_directory_iterator(outer.path()))
    result.files.insert(fs::relative(e.path(), outer.path()).string());
  return result;
}

std::string Text(const kw::Bytes& b) { return std::string(b.begin(), b.end()); }

struct RoundTrip {
  std::string method;
  int level;
};

void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.method << " level " << c.level; }

class EveryMethod : public testing::TestWithParam<RoundTrip> {};

TEST_P(EveryMethod, GivesBackWhatWentIn) {
  TempDir outer;
  // -lh1- is written as literals only, of which the writer takes at most 32 KB a member.
  kw::Bytes first = MixedData(GetParam().method == "-lh1-" ? 30000 : 70000), second = MixedData(5000, 11);
  std::vector<kw::LzhMember> members = {
      {.name = "FIRST.CEL", .data = first, .method = GetParam().method, .level = GetParam().level},
      {.name = "SECOND.KCF", .data = second, .method = GetParam().method, .level = GetParam().level},
      {.name = "EMPTY.TXT", .data = {}, .method = GetParam().method, .level = GetParam().level}};
  Extracted r = ExtractInto(outer, kw::EncodeLzh(members));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(ReadWholeFile(outer.File("WORK/FIRST.CEL")), Text(first));
  EXPECT_EQ(ReadWholeFile(outer.File("WORK/SECOND.KCF")), Text(second));
  EXPECT_TRUE(fs::exists(outer.File("WORK/EMPTY.TXT")));
}

std::vector<RoundTrip> AllMethods() {
  std::vector<RoundTrip> cases;
  for (const char* method : {"-lh0-", "-lh1-", "-lh4-", "-lh5-", "-lh6-", "-lh7-", "-lzs-", "-lz4-", "-lz5-"})
    for (int level : {0, 1, 2}) cases.push_back({method, level});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Methods, EveryMethod, testing::ValuesIn(AllMethods()),
                         [](const testing::TestParamInfo<RoundTrip>& info) {
                           std::string m = info.param.method.substr(1, 3);
                           return m + "Level" + std::to_string(info.param.level);
                         });

// One damaged or hostile archive: what must be extracted, what must not appear anywhere, and the
// message that says so.
struct DamageCase {
  std::string name;
  std::vector<kw::LzhMember> members;
  kw::Bytes tail;                  // bytes after the end marker (or instead of it)
  bool endMarker = true;
  std::set<std::string> extracted;  // names in WORK/ with their data as stored
  std::string message;              // a part of standard error; "" = nothing there
  size_t cut = 0;                   // bytes cut off the end of the archive
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

kw::Bytes Small(char c) { return kw::Bytes(100, static_cast<uint8_t>(c)); }

kw::LzhMember Member(std::string name, char fill = 'a') { return {.name = std::move(name), .data = Small(fill)}; }

class Damage : public testing::TestWithParam<DamageCase> {};

TEST_P(Damage, IsContainedAndReported) {
  const DamageCase& c = GetParam();
  TempDir outer;
  kw::Bytes archive = kw::EncodeLzh(c.members, c.endMarker);
  archive.resize(archive.size() - c.cut);
  archive.insert(archive.end(), c.tail.begin(), c.tail.end());
  Extracted r = ExtractInto(outer, archive);

  // Nothing but the archive and the work directory's own files, wherever a name pointed.
  std::set<std::string> expected = {"SET.LZH", "WORK"};
  for (const std::string& name : c.extracted) expected.insert("WORK/" + name);
  EXPECT_EQ(r.files, expected) << r.err;
  for (const kw::LzhMember& m : c.members) {
    if (!c.extracted.count(m.name)) continue;
    EXPECT_EQ(ReadWholeFile(outer.File("WORK/" + m.name)), Text(m.data)) << m.name;
  }
  if (c.message.empty()) {
    EXPECT_EQ(r.err, "");
  } else {
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

kw::LzhMember With(kw::LzhMember m, const std::function<void(kw::LzhMember&)>& change) {
  change(m);
  return m;
}

INSTANTIATE_TEST_SUITE_P(
    Archives, Damage,
    testing::Values(
        DamageCase{"ChecksumOfLevel0", {With(Member("A.CEL"), [](auto& m) { m.level = 0, m.badHeaderCheck = true; })}, {}, true, {"A.CEL"}, "SET.LZH: 1 entry with a header checksum error; extracted\n"},
        DamageCase{"HeaderCrcOfLevel1", {With(Member("A.CEL"), [](auto& m) { m.headerCrc = true, m.badHeaderCheck = true; }), Member("B.CEL", 'b')}, {}, true, {"A.CEL", "B.CEL"}, "SET.LZH: 1 entry with a header checksum error; extracted\n"},
        DamageCase{"HeaderCrcOfLevel2", {With(Member("A.CEL"), [](auto& m) { m.level = 2, m.badHeaderCheck = true; })}, {}, true, {"A.CEL"}, "SET.LZH: 1 entry with a header checksum error; extracted\n"},
        DamageCase{"DataCrc", {With(Member("A.CEL"), [](auto& m) { m.badDataCrc = true; }), Member("B.CEL", 'b')}, {}, true, {"A.CEL", "B.CEL"}, "A.CEL: CRC error; the file was written as decoded"},
        DamageCase{"DirectoryEntryCarryingData", {With(Member("BALLS.CNF"), [](auto& m) { m.method = "-lhd-", m.level = 2; })}, {}, true, {"BALLS.CNF"}, ""},
        DamageCase{"PlainDirectoryEntry", {{.name = "", .method = "-lhd-", .level = 2, .directory = "SUB"}, Member("A.CEL")}, {}, true, {"A.CEL"}, ""},
        DamageCase{"ZeroPaddingAfterTheEnd", {Member("A.CEL")}, kw::Bytes(300, 0), true, {"A.CEL"}, ""},
        DamageCase{"JunkAfterTheEnd", {Member("A.CEL")}, kw::Bytes(49, 0x5A), true, {"A.CEL"}, ""},
        DamageCase{"NoEndMarker", {Member("A.CEL"), Member("B.CEL", 'b')}, {}, false, {"A.CEL", "B.CEL"}, ""},
        DamageCase{"CutInsideData", {Member("A.CEL"), Member("B.CEL", 'b')}, {}, false, {"A.CEL"}, "the archive ends inside an entry", 20},
        DamageCase{"UnknownMethod", {With(Member("A.CEL"), [](auto& m) { m.method = "-lh9-"; }), Member("B.CEL", 'b')}, {}, true, {"B.CEL"}, "A.CEL: an unknown method -lh9-; skipped"},
        DamageCase{"AbsolutePath", {Member("\\TMP\\EVIL.CEL"), Member("/tmp/EVIL2.CEL"), Member("A.CEL")}, {}, true, {"A.CEL"}, "an absolute path; refused"},
        DamageCase{"DriveLetter", {Member("C:EVIL.CEL"), Member("A.CEL")}, {}, true, {"A.CEL"}, "a drive letter; refused"},
        DamageCase{"DotDot", {Member("..\\EVIL.CEL"), Member("SUB/../../EVIL.CEL"), Member("A.CEL")}, {}, true, {"A.CEL"}, "a \"..\" component; refused"},
        DamageCase{"DotDotInTheDirectoryHeader", {With(Member("EVIL.CEL"), [](auto& m) { m.level = 2, m.directory = "..\\.."; }), Member("A.CEL")}, {}, true, {"A.CEL"}, "a \"..\" component; refused"},
        DamageCase{"LinkByName", {{.name = "EVIL.CEL|/etc/passwd", .method = "-lhd-", .level = 1}, Member("A.CEL")}, {}, true, {"A.CEL"}, "a link; refused"},
        DamageCase{"LinkByMode", {With(Member("EVIL.CEL"), [](auto& m) { m.level = 2, m.unixMode = 0xA1FF; }), Member("A.CEL")}, {}, true, {"A.CEL"}, "a link; refused"},
        DamageCase{"NameTooLongForTheHost", {With(Member(std::string(300, 'N') + ".CEL"), [](auto& m) { m.level = 2; }), Member("A.CEL")}, {}, true, {"A.CEL"}, "a name too long for this system; refused"},
        DamageCase{"ClaimsMoreThanAGigabyte", {Member("A.CEL"), With(Member("BOMB.CEL"), [](auto& m) { m.claimedSize = 0x50000000; }), Member("C.CEL")}, {}, true, {"A.CEL"}, "would write more than 1 GiB or 200 times its own size; extraction stopped"},
        // 400 KB of one byte packs into a few hundred bytes: far more than 200 times the archive.
        DamageCase{"CompressesMoreThan200Times", {Member("A.CEL"), {.name = "BOMB.CEL", .data = kw::Bytes(400000, 0), .method = "-lh5-"}}, {}, true, {"A.CEL"}, "200 times its own size"}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST(LzhArchiver, AnExistingFileInAnotherCaseIsWrittenOver) {
  TempDir outer;
  fs::create_directory(outer.File("WORK"));
  ASSERT_TRUE(kw::WriteText(outer.File("WORK/a.cel"), "old"));
  Extracted r = ExtractInto(outer, kw::EncodeLzh({Member("A.CEL")}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.files, (std::set<std::string>{"SET.LZH", "WORK", "WORK/a.cel"}));
  EXPECT_EQ(ReadWholeFile(outer.File("WORK/a.cel")), Text(Small('a')));
}

TEST(LzhArchiver, ALinkAlreadyInTheDirectoryIsNotFollowed) {
  TempDir outer;
  fs::create_directory(outer.File("WORK"));
  fs::create_symlink(outer.File("TARGET"), outer.File("WORK/A.CEL"));
  Extracted r = ExtractInto(outer, kw::EncodeLzh({Member("A.CEL")}));
  EXPECT_NE(r.err.find("A.CEL: cannot be created"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(outer.File("TARGET")));
}

// The archive is read while its entries are written: one of its own name, in any case, takes its
// name without cutting the bytes still to be read.
TEST(LzhArchiver, AnEntryOfTheArchivesOwnNameReplacesItAndTheRestStillComesOut) {
  for (const std::string entry : {"SET.LZH", "set.lzh"}) {
    TempDir dir;
    Machine& m = FreshMachine();
    kw::Bytes inner = kw::EncodeLzh({Member("A.CEL")});
    kw::Bytes lots = MixedData(200000);
    ASSERT_TRUE(kw::WriteBytes(dir.File("SET.LZH"),
                               kw::EncodeLzh({{.name = entry, .data = inner, .method = "-lh5-"},
                                              {.name = "B.CEL", .data = lots, .method = "-lh5-"}})));
    int status = DosExec("Z:\\LHA.EXE", {"Z:\\LHA.EXE", "e", "-mn2", dir.File("SET.LZH"), dir.path() + "\\"});
    EXPECT_EQ(status, 0) << m.console.Output(2);
    EXPECT_EQ(m.console.Output(2), "");
    EXPECT_EQ(ReadWholeFile(dir.File("SET.LZH")), Text(inner)) << entry;
    EXPECT_EQ(ReadWholeFile(dir.File("B.CEL")), Text(lots)) << entry;
  }
}

// Damaged headers, common in archives passed from hand to hand, are said once per archive with
// their count (each under MODAVU_DEBUG=lzh); what loses data keeps a line of its own.
struct ChecksumCase {
  std::string name;
  std::vector<kw::LzhMember> members;
  size_t cut;
  std::vector<std::string> lines;  // all of standard error, "@" standing for the archive's path
};

void PrintTo(const ChecksumCase& c, std::ostream* os) { *os << c.name; }

class HeaderChecksums : public testing::TestWithParam<ChecksumCase> {};

TEST_P(HeaderChecksums, AreCountedOnceAndDataLossIsNamed) {
  const ChecksumCase& c = GetParam();
  TempDir outer;
  kw::Bytes archive = kw::EncodeLzh(c.members, c.cut == 0);
  archive.resize(archive.size() - c.cut);
  Extracted r = ExtractInto(outer, archive);
  std::string expected;
  for (std::string line : c.lines) {
    if (size_t at = line.find('@'); at != std::string::npos) line.replace(at, 1, outer.File("SET.LZH"));
    expected += "LHA.EXE: " + line + "\n";
  }
  EXPECT_EQ(r.err, expected);
  EXPECT_EQ(r.status, c.lines.size() > 1 ? 1 : 0) << r.err;
}

kw::LzhMember Damaged(std::string name, int level = 1) {
  return With(Member(std::move(name)), [level](auto& m) { m.level = level, m.badHeaderCheck = true; });
}

INSTANTIATE_TEST_SUITE_P(
    Archives, HeaderChecksums,
    testing::Values(
        ChecksumCase{"ThreeOfFour", {Damaged("A.CEL", 0), Damaged("B.CEL"), Member("C.CEL"), Damaged("D.CEL", 2)}, 0,
                     {"@: 3 entries with header checksum errors; extracted"}},
        ChecksumCase{"WithADataCrcErrorAndACut",
                     {Damaged("A.CEL"), With(Damaged("B.CEL"), [](auto& m) { m.badDataCrc = true; }), Member("C.CEL")}, 20,
                     {"B.CEL: CRC error; the file was written as decoded", "@: the archive ends inside an entry; extraction stopped",
                      "@: 2 entries with header checksum errors; extracted"}},
        ChecksumCase{"OneDamaged", {Member("A.CEL"), Damaged("B.CEL")}, 0, {"@: 1 entry with a header checksum error; extracted"}},
        ChecksumCase{"OneDamagedAndRefused", {Damaged("..\\EVIL.CEL"), Damaged("B.CEL")}, 0,
                     {"..\\EVIL.CEL: a \"..\" component; refused", "@: 1 entry with a header checksum error; extracted"}},
        ChecksumCase{"NoneDamaged", {Member("A.CEL"), Member("B.CEL")}, 0, {}}),
    [](const testing::TestParamInfo<ChecksumCase>& info) { return info.param.name; });

// 表 is 0x95 0x5C: its second byte is the DOS separator, and must not split the name.
TEST(LzhArchiver, AShiftJisNameWithA5cByteStaysWholeAndOpens) {
  TempDir outer;
  const std::string name = "\x95\x5C.CEL";
  Extracted r = ExtractInto(outer, kw::EncodeLzh({Member(name)}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.files, (std::set<std::string>{"SET.LZH", "WORK", "WORK/" + name}));
  DosFile* f = DosOpen((outer.path() + "\\WORK\\" + name).c_str(), "rb");
  EXPECT_NE(f, nullptr);
  DosClose(f);
}

TEST(LzhArchiver, TakesOnlyTheCommandLinesItKnows) {
  FreshMachine();
  EXPECT_EQ(DosExec("Z:\\LHE.COM", {"Z:\\LHE.COM", "a", "NEW.LZH"}), 2);
  EXPECT_EQ(DosExec("Z:\\LHE.COM", {"Z:\\LHE.COM", "e"}), 2);
  EXPECT_NE(TheMachine().console.Output(2).find("usage: LHE.COM e"), std::string::npos);
  EXPECT_EQ(DosExec("Z:\\LFD.EXE", {"Z:\\LFD.EXE", "e", "/nowhere/X.LZH", "/nowhere/"}), 1);
}

}  // namespace
