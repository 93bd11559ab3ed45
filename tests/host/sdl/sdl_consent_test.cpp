// The question before a program of the set, asked in the window before the set is drawn: seen on
// the PC-98's text screen, answered with the window's mouse and keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "popup/command_consent.h"
#include "host/picture/picture_capture.h"
#include "host/sdl/sdl_link_fixture.h"
#include "input/mouse.h"

namespace {

class SdlConsent : public SdlLinkTest {
 protected:
  static std::string TextRows() {
    std::string text;
    for (int row = 0; row < TextScreen::kRows; ++row)
      for (int column = 0; column < TextScreen::kColumns; ++column) {
        const uint16_t code = TheMachine().textScreen.Code(column, row);
        text += code < 0x80 ? static_cast<char>(code) : '?';
      }
    return text;
  }
};

TEST_F(SdlConsent, TheQuestionOnTheTextScreenAnswersToTheWindowsMouseAndKeys) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    bool runs;
  };
  const Case cases[] = {
      {"two rows down and a click",
       {Motion(0, 32), Button(SDL_BUTTON_LEFT, true), Button(SDL_BUTTON_LEFT, false)}, true},
      {"cursor down twice and RETURN",
       {Key(SDLK_DOWN, true), Key(SDLK_DOWN, false), Key(SDLK_DOWN, true), Key(SDLK_DOWN, false),
        Key(SDLK_RETURN, true), Key(SDLK_RETURN, false)},
       true},
      {"three rows down and a click",
       {Motion(0, 48), Button(SDL_BUTTON_LEFT, true), Button(SDL_BUTTON_LEFT, false)}, false},
      {"ESC", {Key(SDLK_ESCAPE, true), Key(SDLK_ESCAPE, false)}, false},
      {"the right button", {Button(SDL_BUTTON_RIGHT, true), Button(SDL_BUTTON_RIGHT, false)}, false},
  };
  MouseInstall();
  ASSERT_FALSE(window_->Shown());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetCommandConsent();
    // The events come once the menu waits for them, and what the monitor shows is seen then.
    bool pushed = false;
    int height = 0;
    std::string text;
    const uint64_t polls = TheMachine().buttonPolls;
    TheMachine().yieldHooks.push_back([&] {
      if (pushed || TheMachine().buttonPolls < polls + 10) return;
      pushed = true;
      height = CaptureMonitor().height;
      text = TextRows();
      for (const SDL_Event& e : c.events) Push(e);
    });
    EXPECT_EQ(ConsentToCommand("ECHO HI"), c.runs);
    EXPECT_TRUE(window_->Shown()) << "the window comes up for the question, with no picture of the board yet";
    TheMachine().yieldHooks.pop_back();
    EXPECT_TRUE(pushed);
    EXPECT_EQ(height, 400) << "the PC-98's own screen";
    EXPECT_NE(text.find("The set asks to run:"), std::string::npos) << text;
    EXPECT_NE(text.find("Run it"), std::string::npos) << text;
    EXPECT_EQ(TextRows().find("The set asks to run:"), std::string::npos) << "the text under it comes back";
  }
}

}  // namespace
