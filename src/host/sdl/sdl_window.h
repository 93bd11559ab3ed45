// The window that shows what the monitor shows, scaled to fit, and the mouse grab that goes with it.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "host/picture/monitor_frame.h"
#include "host/picture/picture_capture.h"

// The window stays hidden until the program has something to show, so that a run that ends
// before that (usage text, a set that does not load) only writes to the terminal. It then takes
// the picture's size times the scale (with scale 0, or a scale too large for the desktop, which it
// says once, the largest whole scale that fits the desktop), and does so again whenever the board's
// picture changes its size (another display mode), also after the user resized it; while the size
// stays, the user's size stays. Full screen or resized, the picture is drawn at the largest whole
// scale that fits, centred on black.
class SdlWindow {
 public:
  // Null, with the reason, when there is no display to open a window on.
  static std::unique_ptr<SdlWindow> Open(int scale, bool fullscreen, std::string& reason);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Opens the window on the desktop, sized for a picture of this size, with the last picture;
  // once only.
  void Reveal(int width, int height);
  // Shows the frame, whose rows in `changed` are new since the last call; only those are
  // uploaded, and, where the renderer keeps what it drew, drawn.
  void Present(const MonitorFrame& frame, RowSpan changed);
  // Draws the last picture again (the window was uncovered or resized).
  void Redraw();
  // Lines drawn over the bottom of the picture, on a translucent band: black in them lets the
  // picture show through. An empty image takes the band away.
  void ShowBand(const RgbImage& lines);
  void Hide();
  bool Shown() const { return shown_; }

  // A window size change the desktop reports: the picture is drawn again, scaled to the window.
  void Resized(int width, int height);

  // Relative mouse: the host pointer is hidden and held in the window while grabbed.
  void Grab(bool grab);
  bool Grabbed() const { return grabbed_; }
  // The window shows a page of its own between runs: the desktop's pointer points at it, and the
  // title asks for no click to grab the mouse. Until the next grab.
  void ShowPage();
  // Grabs the mouse if the window has the keyboard's focus (a focus that came while the mouse was
  // the desktop's brings no event of its own).
  void GrabIfFocused();

  // The configuration the program opened, for the title.
  void ShowConfiguration(const std::string& name);
  // A note in the title after the configuration; "" takes it away.
  void ShowNote(const std::string& note);

  uint32_t Id() const { return SDL_GetWindowID(window_); }
  // Whether a display's events can wake a wait for them. SDL's off-screen and dummy drivers have
  // none, and SDL would wait for them by polling every millisecond.
  bool EventsWake() const;

  static constexpr SDL_Keycode kReleaseKey = SDLK_F12;

 private:
  SdlWindow(SDL_Window* window, SDL_Renderer* renderer, int scale, bool fullscreen)
      : window_(window), renderer_(renderer), scale_(scale), fullscreen_(fullscreen) {}
  void FitTo(int width, int height);
  // Whether drawing only the changed rows keeps the rest of the window as it was: SDL's software
  // renderer draws straight onto the window's surface, at a whole scale.
  bool KeepsWhatItDrew() const;
  void UpdateTitle();

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* band_ = nullptr;
  int bandWidth_ = 0, bandHeight_ = 0;
  int scale_;
  bool fullscreen_;
  bool shown_ = false;
  bool grabbed_ = false;
  bool page_ = false;
  bool closed_ = false;
  bool scaleCutSaid_ = false;
  int fittedWidth_ = 0, fittedHeight_ = 0;
  int textureWidth_ = 0, textureHeight_ = 0;
  std::string configuration_, note_;
};
