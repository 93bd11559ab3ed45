// Runs in one window: a set dropped on it ends the run and opens in a new one from the start state;
// a file that is no set changes nothing. On SDL's dummy video driver with synthetic events.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "host/window_runs.h"
#include "kisswriter/kiss_writer.h"
#include "support/program_harness.h"

namespace {

namespace kw = kisswriter;

kw::KissSet OneCelSet(const std::string& cnfName) {
  kw::KissSet set;
  set.cnfName = cnfName;
  set.cnf.Playfield(640, 400).Palette("P.KCF");
  set.cnf.Cel({.object = 0, .file = "A.CEL"});
  const kw::Position positions[] = {{10, 20}};
  set.cnf.Set(0, positions);
  set.AddCel("A.CEL", kw::Cel::Filled(4, 8, 6, 1));
  set.AddPalette("P.KCF", kw::Palette::Make(12, 16, 1, [](int, int c) {
    return kw::Rgb{static_cast<uint8_t>(c * 16), 0, 0};
  }));
  return set;
}

void PushDrop(const std::string& path) {
  SDL_Event e{};
  e.type = SDL_DROPFILE;
  e.drop.file = SDL_strdup(path.c_str());
  SDL_PushEvent(&e);
}

void PushEscape() {
  for (bool down : {true, false}) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }
}

class WindowRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_TRUE(kw::WriteSet(dir_.path(), OneCelSet("FIRST.CNF")));
    ASSERT_TRUE(kw::WriteSet(dir_.path(), OneCelSet("SECOND.CNF")));
    std::string reason;
    window_ = SdlWindow::Open(1, false, reason);
    ASSERT_TRUE(window_) << reason;
    options_.programArgs = {"modavu", "/f", dir_.File("FIRST.CNF")};
  }

  // Runs in the window; each time a set is up, `then` is given the sets shown so far.
  int Run(const std::function<void(const std::vector<std::string>&)>& then) {
    return RunInWindow(*window_, options_, RunSetting{}, [&](const std::string& set) {
      shown_.push_back(set);
      then(shown_);
    });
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

}  // namespace
