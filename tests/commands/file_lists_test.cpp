// What the document and configuration menus list from the set's folder, and the editor's command
// line, which must stay within what the runner takes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "commands_fixture.h"
#include "pc98/dos/dos_file.h"
#include "pc98/machine/dos_path.h"
#include "pc98/core/sjis.h"
#include "startup/path_parts.h"
#include "support/window_watch.h"
#include "viewer/menu_commands.h"

namespace {

// A folder holding these (empty) files becomes the set's folder.
class FolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshMachine();
    EditorCommand[0] = '\0';
    std::snprintf(CnfDirectory, sizeof CnfDirectory, "%s/", dir.path().c_str());
    std::snprintf(CnfFileName, sizeof CnfFileName, "KISS.CNF");
  }
  void Holding(const std::vector<std::string>& names) {
    for (const std::string& name : names) dir.Write(name, "");
  }
  static std::vector<std::string> Listed(const MenuItems& list) {
    std::vector<std::string> items;
    for (int16_t i = 0; i < list.count; ++i) items.push_back(list.items[i]);
    return items;
  }
  static std::vector<std::string> Numbered(const char* format, int first, int last) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, format, i);
      names.push_back(name);
    }
    return names;
  }

  TempDir dir;
};

struct DocumentCase {
  const char* name;
  std::vector<std::string> files;
  std::vector<std::string> listed;
};

void PrintTo(const DocumentCase& c, std::ostream* os) { *os << c.name; }

class Documents : public FolderTest, public ::testing::WithParamInterface<DocumentCase> {};

TEST_P(Documents, ListsTheFilesThatAreNotTheSets) {
  Holding(GetParam().files);
  MenuItems list;
  ListDocuments(list);
  EXPECT_EQ(Listed(list), GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(
    Folder, Documents,
    ::testing::Values(
        DocumentCase{"OnlyCelsPalettesAndConfigurations", {"A.CEL", "B.CEL", "P.KCF", "KISS.CNF", "TWO.CNF"}, {}},
        DocumentCase{"EachSetExtensionLeftOut",
                     {"A.CEL", "P.KCF", "KISS.CNF", "ARC.LZH", "PIC.MAG", "TMP.$$$", "small.cel", "DOC.TXT"},
                     {"DOC.TXT"}},
        DocumentCase{"ANameWithoutExtensionListed", {"KISS.CNF", "README", "CEL"}, {"CEL", "README"}},
        DocumentCase{"TwentyFourAtMost", [] {
                       std::vector<std::string> names = {"KISS.CNF"};
                       for (int i = 0; i < 30; ++i) names.push_back("D" + std::to_string(10 + i) + ".TXT");
                       return names;
                     }(),
                     [] {
                       std::vector<std::string> names;
                       for (int i = 0; i < 24; ++i) names.push_back("D" + std::to_string(10 + i) + ".TXT");
                       return names;
                     }()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FolderTest, ThirtyConfigurationsListTheFirstTwentyFourWithTheLoadedOneMarked) {
  Holding(Numbered("C%02d.CNF", 0, 29));
  Holding({"A.CEL", "README"});
  // The name as the command line gave it may be in small letters.
  std::snprintf(CnfFileName, sizeof CnfFileName, "c05.cnf");
  UpperCaseInPlace(CnfFileName);

  MenuItems list;
  ListConfigurations(list);

  std::vector<std::string> expected;
  for (const std::string& name : Numbered("C%02d.CNF", 0, 23)) expected.push_back((name == "C05.CNF" ? "*" : " ") + name);
  EXPECT_EQ(Listed(list), expected);
}

// The words of a command line, split at runs of spaces as the runner splits it.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

struct EditorCase {
  const char* name;
  const char* option;  // /editor=
  const char* visual;  // null: not set
  const char* editor;
  std::vector<std::string> files;
  const char* line;  // null: only the limits are checked
};

void PrintTo(const EditorCase& c, std::ostream* os) { *os << c.name; }

class EditorLine : public FolderTest, public ::testing::WithParamInterface<EditorCase> {};

TEST_P(EditorLine, NamesTheEditorAndTheConfigurationsWithinTheRunnersLimits) {
  const EditorCase& c = GetParam();
  std::snprintf(EditorCommand, sizeof EditorCommand, "%s", c.option);
  auto& environment = TheMachine().process.environment;
  environment.erase("VISUAL");
  environment.erase("EDITOR");
  if (c.visual) environment["VISUAL"] = c.visual;
  if (c.editor) environment["EDITOR"] = c.editor;
  Holding(c.files);

  char line[kEditorLineSize];
  EditorCommandLine(line);

  const std::string text = line;
  if (c.line) {
    EXPECT_EQ(text, c.line);
  }
  EXPECT_LE(text.size(), 127u);
  EXPECT_LE(Words(text).size(), 19u) << "the program and 18 arguments";
}

const std::string kLongEditor(110, 'e'), kTooLongEditor(130, 'e');
const std::string kLongEditorLine = kLongEditor + " .\\ABCDEFGH.CNF";
const std::vector<std::string> kShortNames = {"A.CNF", "B.CNF", "C.CNF", "D.CNF", "E.CNF", "F.CNF", "G.CNF",
                                              "H.CNF", "I.CNF", "J.CNF", "K.CNF", "L.CNF", "M.CNF", "N.CNF",
                                              "O.CNF", "P.CNF", "Q.CNF", "R.CNF", "S.CNF", "T.CNF"};
const std::vector<std::string> kLongNames = {"ABCDEFGH.CNF", "BCDEFGHI.CNF", "CDEFGHIJ.CNF", "DEFGHIJK.CNF",
                                             "EFGHIJKL.CNF", "FGHIJKLM.CNF", "GHIJKLMN.CNF", "HIJKLMNO.CNF",
                                             "IJKLMNOP.CNF", "JKLMNOPQ.CNF", "KLMNOPQR.CNF", "LMNOPQRS.CNF"};

INSTANTIATE_TEST_SUITE_P(
    Editors, EditorLine,
    ::testing::Values(
        EditorCase{"TheOptionFirst", "VZ.COM", "vi", "ed", {"KISS.CNF", "TWO.CNF", "A.CEL"},
                   "VZ.COM .\\KISS.CNF .\\TWO.CNF"},
        EditorCase{"ThenVisual", "", "vim -p", "ed", {"KISS.CNF"}, "vim -p .\\KISS.CNF"},
        EditorCase{"ThenEditor", "", "", "nano", {"KISS.CNF"}, "nano .\\KISS.CNF"},
        EditorCase{"NoEditorOnlyNames", "", nullptr, nullptr, {"KISS.CNF"}, " .\\KISS.CNF"},
        // A name that begins like an option is a path in the folder all the same.
        EditorCase{"ANameLikeAnOption", "ed", nullptr, nullptr, {"-S.CNF", "KISS.CNF"}, "ed .\\-S.CNF .\\KISS.CNF"},
        // Past 118 characters no name is added, though one more would fit in 127.
        EditorCase{"NamesStopPast118", "MIFES.EXE /Q /X", nullptr, nullptr, kShortNames,
                   "MIFES.EXE /Q /X .\\A.CNF .\\B.CNF .\\C.CNF .\\D.CNF .\\E.CNF .\\F.CNF .\\G.CNF .\\H.CNF .\\I.CNF "
                   ".\\J.CNF .\\K.CNF .\\L.CNF .\\M.CNF"},
        // Long names: the one that would pass 127 characters stays out whole.
        EditorCase{"LongNamesWithinTheLine", "MIFES.EXE", nullptr, nullptr, kLongNames,
                   "MIFES.EXE .\\ABCDEFGH.CNF .\\BCDEFGHI.CNF .\\CDEFGHIJ.CNF .\\DEFGHIJK.CNF .\\EFGHIJKL.CNF "
                   ".\\FGHIJKLM.CNF .\\GHIJKLMN.CNF"},
        // A long editor from the environment leaves room for one name.
        EditorCase{"ALongEditorTakesOneName", "", kLongEditor.c_str(), nullptr, kLongNames, kLongEditorLine.c_str()},
        // An editor of many words reaches the runner's 18 arguments first.
        EditorCase{"ManyWordsStopAtEighteenArguments", "E 1 2 3 4 5 6 7 8 9", nullptr, nullptr, kShortNames,
                   "E 1 2 3 4 5 6 7 8 9 .\\A.CNF .\\B.CNF .\\C.CNF .\\D.CNF .\\E.CNF .\\F.CNF .\\G.CNF .\\H.CNF "
                   ".\\I.CNF"},
        // An editor the line cannot hold is not cut into another command.
        EditorCase{"AnEditorTooLongForTheLineRunsNothing", "", kTooLongEditor.c_str(), nullptr, {"KISS.CNF"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FolderTest, AHostNameUnderItsAliasReachesTheEditorAsTheHostsFile) {
  std::snprintf(EditorCommand, sizeof EditorCommand, "ed");
  Holding({"My Long Set.cnf"});
  char line[kEditorLineSize];
  EditorCommandLine(line);
  const std::vector<std::string> words = Words(line);
  ASSERT_EQ(words.size(), 2u) << line;
  // The runner runs the editor in the set's folder, where the path names the host's file.
  ASSERT_EQ(DosChdir(CnfDirectory), 0);
  const std::string host = ResolveDosPath(words[1]);
  EXPECT_TRUE(std::filesystem::exists(host) && std::filesystem::equivalent(host, dir.File("My Long Set.cnf")))
      << words[1] << " is " << host;
}

TEST_F(CommandsTest, AFolderWithoutDocumentsSaysSo) {
  ASSERT_NO_FATAL_FAILURE(ShowOn(BlockSet(448, 320, {{10, 20, 30, 30, 9}}), kMode640x480));
  WindowWatch watch;
  watch.SnapshotAfter(50);
  script.After(100, [] { TheMachine().busMouse.SetMouseButtons(true, false); });
  script.Buttons(30, false, false);
  script.Play();

  DocumentMenu();

  ASSERT_EQ(watch.Snapshots().size(), 1u);
  EXPECT_EQ(watch.WindowsOpened(), 1) << "no menu before the message";
  const WindowSnapshot& shot = watch.Snapshots()[0];
  EXPECT_EQ(ShowsText(shot, shot.x1 + 2, shot.y1 + 2, Utf8ToSjis("ドキュメントはありません")), "");
}

}  // namespace
