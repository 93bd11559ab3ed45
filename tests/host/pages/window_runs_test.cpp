// Runs in one window: a set dropped on it ends the run and opens in a new one from the start state;
// a file that is no set changes nothing. On SDL's dummy video driver with synthetic events.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "host/small_set.h"
#include "host/pages/start_page.h"
#include "host/pages/window_runs.h"
#include "kisswriter/kiss_writer.h"
#include "startup/options.h"
#include "support/program_harness.h"

namespace {

namespace kw = kisswriter;

void PushDrop(const std::string& path) {
  SDL_Event e{};
  e.type = SDL_DROPFILE;
  e.drop.file = SDL_strdup(path.c_str());
  SDL_PushEvent(&e);
}

void PushKey(SDL_Keycode key) {
  for (bool down : {true, false}) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.keysym.sym = key;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }
}

void PushEscape() { PushKey(SDLK_ESCAPE); }

// A left click on the start page's row of this entry.
void PushClickOnEntry(int entry) {
  for (bool down : {true, false}) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = 100;
    e.button.y = (StartPage::kFirstEntryRow + entry) * TextScreen::kCellHeight + TextScreen::kCellHeight / 2;
    SDL_PushEvent(&e);
  }
}

// The text of a row of the machine's text screen, its ANK characters.
std::string TextRow(int row) {
  std::string text;
  for (int column = 0; column < TextScreen::kColumns; ++column)
    text += static_cast<char>(TheMachine().textScreen.Code(column, row) & 0xFF);
  return text;
}

bool ScreenShows(const std::string& text) {
  for (int row = 0; row < TextScreen::kRows; ++row)
    if (TextRow(row).find(text) != std::string::npos) return true;
  return false;
}

class WindowRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_TRUE(kw::WriteSet(dir_.path(), SmallSet("FIRST.CNF", 640)));
    ASSERT_TRUE(kw::WriteSet(dir_.path(), SmallSet("SECOND.CNF", 640)));
    std::string reason;
    window_ = SdlWindow::Open(1, false, reason);
    ASSERT_TRUE(window_) << reason;
    options_.programArgs = {"modavu", "/f", dir_.File("FIRST.CNF")};
  }

  // Runs in the window; each time a set is up, `then` is given the sets shown so far.
  int Run(const std::function<void(const std::vector<std::string>&)>& then, std::vector<std::string> recent = {}) {
    RunSetting setting;
    setting.recentSets = std::move(recent);
    setting.setShown = [&](const std::string& set) {
      shown_.push_back(set);
      then(shown_);
    };
    return RunInWindow(*window_, options_, setting);
  }

  TempDir dir_;
  std::unique_ptr<SdlWindow> window_;
  HostOptions options_;
  std::vector<std::string> shown_;
};

TEST_F(WindowRuns, ADroppedSetEndsTheRunAndOpensInARunOfItsOwn) {
  const int status = Run([&](const std::vector<std::string>& shown) {
    // The ESC after the drop is the first run's only if the drop did not end it.
    if (shown.size() == 1) PushDrop(dir_.File("SECOND.CNF"));
    PushEscape();
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(shown_, (std::vector<std::string>{dir_.File("FIRST.CNF"), dir_.File("SECOND.CNF")}));
  // The second run is a run of its own: its console holds only its own banner and set.
  const std::string out = TheMachine().console.Output(1);
  EXPECT_NE(out.find("SECOND.CNF"), std::string::npos) << out;
  EXPECT_EQ(out.find("FIRST.CNF"), std::string::npos) << out;
}

TEST_F(WindowRuns, AFileThatIsNoSetIsRefusedAndTheRunGoesOn) {
  testing::internal::CaptureStderr();
  const int status = Run([&](const std::vector<std::string>&) {
    PushDrop(dir_.File("A.CEL"));
    PushEscape();
  });
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(shown_, (std::vector<std::string>{dir_.File("FIRST.CNF")}));
  EXPECT_NE(err.find("A.CEL is neither a configuration (.cnf) nor an archive (.lzh); not opened"), std::string::npos)
      << err;
}

TEST_F(WindowRuns, ASetNamedLikeAnOptionIsAFileInTheFirstRunAndNotCarriedIntoTheNext) {
  const std::string own = dir_.File("own");
  ASSERT_TRUE(kw::WriteSet(own, SmallSet("-x.cnf", 640)));
  std::filesystem::current_path(own);
  options_.programArgs = {"modavu", "/f", "-x.cnf"};
  Run([&](const std::vector<std::string>& shown) {
    if (shown.size() == 1) PushDrop(dir_.File("SECOND.CNF"));
    PushEscape();
  });
  EXPECT_EQ(shown_, (std::vector<std::string>{own + "/-x.cnf", dir_.File("SECOND.CNF")}));
  EXPECT_EQ(ViewerFlags & (kFlagCommentCommands | kFlagFkissDisabled), kFlagFkissDisabled)
      << "the user's /f holds for the dropped set; no /x came from a name";
}

TEST_F(WindowRuns, ASetThatFailsLeavesItsMessagesOnTheWindowUntilAKey) {
  ASSERT_TRUE(kisswriter::WriteText(dir_.File("BROKEN.CNF"), "(640,400)\r\n%NOSUCH.KCF\r\n#0 A.CEL\r\n$0 1,1\r\n"));
  std::atomic<bool> running{true};
  std::thread keys;
  const int status = Run([&](const std::vector<std::string>&) {
    PushDrop(dir_.File("BROKEN.CNF"));
    // A key now and then: the failed run ends at once, and its messages wait for one.
    keys = std::thread([&] {
      while (running) {
        PushKey(SDLK_q);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    });
  });
  running = false;
  keys.join();
  EXPECT_EQ(status, 1);
  EXPECT_NE(TheMachine().console.Output(2).find("Can't open " + dir_.File("NOSUCH.KCF")), std::string::npos);
  EXPECT_TRUE(ScreenShows("NOSUCH.KCF"));
  EXPECT_TRUE(ScreenShows("Press a key or click to end, or drop a set here to open it."));
}

TEST_F(WindowRuns, TheTitleNamesTheRightButtonsModeAfterTab) {
  const auto title = [&] { return std::string(SDL_GetWindowTitle(SDL_GetWindowFromID(window_->Id()))); };
  std::string before;
  std::atomic<bool> running{true};
  std::thread escapes;
  const int status = Run([&](const std::vector<std::string>&) {
    before = title();
    PushKey(SDLK_TAB);
    // ESC now and then: one that comes while the viewer still acts on TAB is dropped as typed ahead.
    escapes = std::thread([&] {
      while (running) {
        PushEscape();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    });
  });
  running = false;
  escapes.join();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(before.find("right button"), std::string::npos) << before;
  // The set starts with comments (/r1); TAB adds the object information.
  EXPECT_EQ(title().rfind("MODAVU \u2014 FIRST.CNF \u2014 right button: comments and object information", 0), 0u)
      << title();
}

// Started without a set in a folder without a configuration: the start page.
class StartPageRuns : public WindowRuns {
 protected:
  void SetUp() override {
    WindowRuns::SetUp();
    std::filesystem::create_directory(dir_.File("empty"));
    std::filesystem::current_path(dir_.File("empty"));
    options_.programArgs = {"modavu"};
  }
  std::vector<std::string> Recent() const { return {dir_.File("SECOND.CNF"), dir_.File("FIRST.CNF")}; }
};

TEST_F(StartPageRuns, AClickOnARecentSetOpensIt) {
  PushClickOnEntry(1);
  const int status = Run([](const std::vector<std::string>&) { PushEscape(); }, Recent());
  EXPECT_EQ(status, 0);
  EXPECT_EQ(shown_, (std::vector<std::string>{dir_.File("FIRST.CNF")}));
}

TEST_F(StartPageRuns, TheCursorKeysAndEnterOpenARecentSet) {
  for (SDL_Keycode key : {SDLK_DOWN, SDLK_DOWN, SDLK_UP, SDLK_RETURN}) PushKey(key);
  Run([](const std::vector<std::string>&) { PushEscape(); }, Recent());
  EXPECT_EQ(shown_, (std::vector<std::string>{dir_.File("SECOND.CNF")}));
}

TEST_F(StartPageRuns, ASetDroppedOnThePageOpens) {
  PushDrop(dir_.File("SECOND.CNF"));
  Run([](const std::vector<std::string>&) { PushEscape(); });
  EXPECT_EQ(shown_, (std::vector<std::string>{dir_.File("SECOND.CNF")}));
}

TEST_F(StartPageRuns, EscapeOnThePageEndsWithoutARun) {
  PushEscape();
  EXPECT_EQ(Run([](const std::vector<std::string>&) {}, Recent()), 0);
  EXPECT_TRUE(shown_.empty());
  EXPECT_TRUE(ScreenShows("Recent sets"));
  EXPECT_EQ(TheMachine().console.Output(1), "");
  // A click on the page chooses; the title asks for none to grab the mouse.
  EXPECT_STREQ(SDL_GetWindowTitle(SDL_GetWindowFromID(window_->Id())), "MODAVU");
}

TEST_F(StartPageRuns, AFolderWithAConfigurationOpensItWithoutThePage) {
  std::filesystem::current_path(dir_.path());
  std::filesystem::remove(dir_.File("SECOND.CNF"));
  Run([](const std::vector<std::string>&) { PushEscape(); }, Recent());
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(std::filesystem::path(shown_[0]).filename(), "FIRST.CNF");
}

}  // namespace
