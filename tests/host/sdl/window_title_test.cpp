// The window's title: which opened file names the configuration, the title's wording, and that a
// run of the program on the demo set names DEMO.CNF through DOS.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/headless/headless_link.h"
#include "host/run/program_runner.h"
#include "host/sdl/window_title.h"
#include "support/program_harness.h"

namespace {

struct OpenCase {
  std::string path;
  const char* mode;
  std::string configuration;
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.path << " \"" << c.mode << "\""; }

class OpenedConfigurationCases : public testing::TestWithParam<OpenCase> {};

TEST_P(OpenedConfigurationCases, OnlyACnfReadWithoutWriting) {
  EXPECT_EQ(OpenedConfiguration(GetParam().path, GetParam().mode), GetParam().configuration);
}

INSTANTIATE_TEST_SUITE_P(
    Opens, OpenedConfigurationCases,
    testing::Values(OpenCase{"/home/u/sets/DOLL.CNF", "r", "DOLL.CNF"},
                    OpenCase{"/home/u/sets/kiss.cnf", "rb", "kiss.cnf"},
                    OpenCase{"/tmp/MODAVU~1/Set One.Cnf", "rt", "Set One.Cnf"},
                    OpenCase{"/home/u/sets/DOLL.CNF", "w", ""},
                    OpenCase{"/home/u/sets/DOLL.CNF", "r+", ""},
                    OpenCase{"/home/u/sets/DOLL.CNF", "a", ""},
                    OpenCase{"/home/u/sets/DOLL.BAK", "r", ""},
                    OpenCase{"/home/u/sets/BODY.CEL", "rb", ""},
                    OpenCase{"/usr/bin/modavu.CFG", "r", ""},
                    OpenCase{"/home/u/cnf.d/KISS", "r", ""},
                    OpenCase{"/home/u/.cnf", "r", ""}));

struct TitleCase {
  std::string configuration, note;
  bool grabbed;
  std::string title;
};

void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.title; }

class Titles : public testing::TestWithParam<TitleCase> {};

TEST_P(Titles, NameTheConfigurationTheNoteAndHowToGrabTheMouse) {
  EXPECT_EQ(WindowTitle(GetParam().configuration, GetParam().note, GetParam().grabbed), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(
    WindowTitle, Titles,
    testing::Values(TitleCase{"", "", true, "MODAVU"},
                    TitleCase{"", "", false, "MODAVU \u2014 click to grab the mouse"},
                    TitleCase{"DOLL.CNF", "", true, "MODAVU \u2014 DOLL.CNF"},
                    TitleCase{"DOLL.CNF", "", false, "MODAVU \u2014 DOLL.CNF \u2014 click to grab the mouse"},
                    TitleCase{"DEMO.CNF", "right button: comments", true,
                              "MODAVU \u2014 DEMO.CNF \u2014 right button: comments"},
                    TitleCase{"DEMO.CNF", "right button: comments", false,
                              "MODAVU \u2014 DEMO.CNF \u2014 right button: comments \u2014 click to grab the mouse"}));

// A headless front-end that keeps the configurations DOS reports as opened.
class WatchingLink : public HeadlessLink {
 public:
  WatchingLink() : HeadlessLink({}, "") {}
  void OnFileOpened(const std::string& hostPath, const char* mode) override {
    if (std::string name = OpenedConfiguration(hostPath, mode); !name.empty()) configurations.push_back(name);
  }
  std::vector<std::string> configurations;
};

TEST(WindowTitle, TheDemoRunOpensDemoCnfThroughDos) {
  WatchingLink link;
  Machine& m = FreshMachine();
  m.host = &link;
  int status = RunProgram({"/usr/local/bin/modavu", std::string(MODAVU_SOURCE_DIR) + "/samples/demo/DEMO.CNF"});
  m.host = nullptr;
  EXPECT_EQ(status, 0) << m.console.Output(2);
  ASSERT_FALSE(link.configurations.empty());
  for (const std::string& name : link.configurations) EXPECT_EQ(name, "DEMO.CNF");
}

}  // namespace
