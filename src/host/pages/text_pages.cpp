#include "host/pages/text_pages.h"

#include <functional>

#include "host/run/exit_signals.h"
#include "host/picture/monitor_frame.h"
#include "host/sdl/dropped_file.h"
#include "pc98/dos/dos_search.h"
#include "pc98/machine/machine.h"

namespace {

// How long a wait for events lasts before it looks for a signal.
constexpr int kWaitMillis = 250;
// Without a display's events to wake it (SDL's dummy and off-screen drivers), a page looks this often.
constexpr int kEventlessMillis = 50;

constexpr char kMessagesHint[] = "\r\nPress a key or click to end, or drop a set here to open it.";

// What a page makes of an event: nothing yet, or the end of the wait with the set to open ("" for
// none).
struct Answer {
  bool done = false;
  std::string set;
};

bool NextEvent(SdlWindow& window, SDL_Event& event) {
  if (window.EventsWake()) return SDL_WaitEventTimeout(&event, kWaitMillis);
  if (SDL_PollEvent(&event)) return true;
  SDL_Delay(kEventlessMillis);
  return false;
}

// Shows the text screen as it changes, and hands the page the events that are not the window's.
std::string WaitOnTextScreen(SdlWindow& window, const std::function<Answer(const SDL_Event&)>& answer) {
  window.ShowPage();
  MonitorFrame frame;
  for (;;) {
    if (frame.Stale()) window.Present(frame, frame.Update());
    window.Reveal(frame.Width(), frame.Height());
    if (SignalCaught()) return "";
    SDL_Event event;
    if (!NextEvent(window, event)) continue;
    if (event.type == SDL_QUIT ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
      window.Hide();
      return "";
    }
    if (event.type == SDL_WINDOWEVENT) {
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        window.Redraw();
      continue;
    }
    std::string set;
    if (event.type == SDL_DROPFILE) {
      set = TakeDroppedSet(event.drop.file);
    } else if (Answer a = answer(event); a.done) {
      if (a.set.empty()) return "";
      set = a.set;
    }
    if (set.empty()) continue;
    // The pointer was the desktop's for the page; the set takes it.
    window.GrabIfFocused();
    return set;
  }
}

}  // namespace

bool FolderHasConfiguration() {
  DosFindData found;
  return DosFindFirst("*.CNF", 0, found) == 0;
}

std::string ShowStartPage(SdlWindow& window, StartPage& page) {
  TextScreen& screen = TheMachine().textScreen;
  page.Draw(screen);
  return WaitOnTextScreen(window, [&](const SDL_Event& event) -> Answer {
    switch (event.type) {
      case SDL_MOUSEMOTION:
        if (int entry = page.EntryAt(event.motion.x, event.motion.y); entry != page.Highlighted()) {
          page.Highlight(entry);
          page.Draw(screen);
        }
        return {};
      case SDL_MOUSEBUTTONDOWN: {
        const int entry = page.EntryAt(event.button.x, event.button.y);
        if (event.button.button != SDL_BUTTON_LEFT || entry < 0) return {};
        return {true, page.Entry(entry)};
      }
      case SDL_KEYDOWN:
        switch (event.key.keysym.sym) {
          case SDLK_ESCAPE: return {true, ""};
          case SDLK_UP: page.MoveHighlight(-1); break;
          case SDLK_DOWN: page.MoveHighlight(1); break;
          case SDLK_RETURN:
          case SDLK_KP_ENTER:
            if (page.Highlighted() >= 0) return {true, page.Entry(page.Highlighted())};
            return {};
          default: return {};
        }
        page.Draw(screen);
        return {};
      default: return {};
    }
  });
}

std::string ShowMessages(SdlWindow& window) {
  TheMachine().textScreen.Print(kMessagesHint, sizeof kMessagesHint - 1);
  return WaitOnTextScreen(window, [](const SDL_Event& event) -> Answer {
    const bool key = event.type == SDL_KEYDOWN && event.key.keysym.sym != SdlWindow::kReleaseKey;
    return {key || event.type == SDL_MOUSEBUTTONDOWN, ""};
  });
}
