// The window that shows what the monitor shows, scaled to fit, and the mouse grab that goes with it.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "host/picture_capture.h"

// The window stays hidden until the program has something to show, so that a run that ends
// before that (usage text, a set that does not load) only writes to the terminal. It then takes
// the picture's size times the scale (with scale 0 the largest whole scale that fits the desktop),
// and follows the board's picture when its size changes, unless the user resized the window.
class SdlWindow {
 public:
  // Null, with the reason, when there is no display to open a window on.
  static std::unique_ptr<SdlWindow> Open(int scale, bool fullscreen, std::string& reason);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Opens the window on the desktop, sized for a picture of this size; once only.
  void Reveal(int width, int height);
  // Shows a picture; boardPicture: it is the board's own, not the black of the PC-98's screen.
  // Returns whether it differs from the previous one.
  bool Present(const RgbImage& image, bool boardPicture);
  // Draws the last picture again (the window was uncovered or resized).
  void Redraw();
  void Hide();
  bool Shown() const { return shown_; }

  // A window size change the desktop reports.
  void Resized(int width, int height);

  // Relative mouse: the host pointer is hidden and held in the window while grabbed.
  void Grab(bool grab);
  bool Grabbed() const { return grabbed_; }

  // The configuration the program opened, for the title.
  void ShowConfiguration(const std::string& name);

  uint32_t Id() const { return SDL_GetWindowID(window_); }

  static constexpr SDL_Keycode kReleaseKey = SDLK_F12;

 private:
  SdlWindow(SDL_Window* window, SDL_Renderer* renderer, int scale, bool fullscreen)
      : window_(window), renderer_(renderer), scale_(scale), fullscreen_(fullscreen) {}
  void FitTo(int width, int height);
  void UpdateTitle();

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int scale_;
  bool fullscreen_;
  bool shown_ = false;
  bool grabbed_ = false;
  bool closed_ = false;
  bool userSized_ = false;
  int requestedWidth_ = 0, requestedHeight_ = 0;
  int fittedWidth_ = 0, fittedHeight_ = 0;
  RgbImage last_;
  std::string configuration_;
};
