#include "host/sdl_window.h"

#include <algorithm>
#include <cstdlib>

#include "host/app_icon.h"
#include "host/window_title.h"

namespace {

bool EnvironmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// The desktop scales the icon for its panels and switchers; 64 pixels look sharp in most.
constexpr int kIconSize = 64;

void SetIcon(SDL_Window* window) {
  RgbaImage icon = DrawAppIcon(kIconSize);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.size, icon.size, 32,
                                                            icon.size * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

// Room for the window's frame and the desktop's panels when the scale is chosen to fit.
constexpr int kFrameRoom = 64;

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(int scale, bool fullscreen, std::string& reason) {
  // Only the display servers the environment names: when they cannot be reached SDL would settle
  // for an off-screen driver or the Linux console, and such a run is meant to go headless
  // instead. A driver asked for by name is taken as it is.
  if (!EnvironmentSet("SDL_VIDEODRIVER")) {
    std::string drivers;
    if (EnvironmentSet("DISPLAY")) drivers = "x11";
    if (EnvironmentSet("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    if (drivers.empty()) {
      reason = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
      return nullptr;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    reason = std::string("no display (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  uint32_t flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window =
      SDL_CreateWindow("MODAVU", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 400, flags);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (!renderer) {
    reason = std::string("no window (") + SDL_GetError() + ")";
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SetIcon(window);
  // Keys are mapped one by one; the desktop's text input and its input methods stay out.
  SDL_StopTextInput();
  return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer, scale, fullscreen));
}

SdlWindow::~SdlWindow() {
  if (texture_) SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

void SdlWindow::Reveal(int width, int height) {
  if (shown_ || closed_) return;
  FitTo(width, height);
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
  shown_ = true;
  UpdateTitle();
}

bool SdlWindow::Present(const RgbImage& image, bool boardPicture) {
  bool otherMode = image.width != fittedWidth_ || image.height != fittedHeight_;
  if (shown_ && boardPicture && otherMode && !userSized_) FitTo(image.width, image.height);
  bool sameSize = image.width == last_.width && image.height == last_.height;
  if (sameSize && texture_ && image.rgb == last_.rgb) return false;
  if (!sameSize || !texture_) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, image.width,
                                 image.height);
    SDL_RenderSetLogicalSize(renderer_, image.width, image.height);
  }
  if (texture_) SDL_UpdateTexture(texture_, nullptr, image.rgb.data(), image.width * 3);
  last_ = image;
  Redraw();
  return true;
}

void SdlWindow::Redraw() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void SdlWindow::Hide() {
  Grab(false);
  SDL_HideWindow(window_);
  shown_ = false;
  closed_ = true;
}

void SdlWindow::Resized(int width, int height) {
  if (width != requestedWidth_ || height != requestedHeight_) userSized_ = true;
  Redraw();
}

void SdlWindow::Grab(bool grab) {
  if (grab == grabbed_) return;
  SDL_SetRelativeMouseMode(grab ? SDL_TRUE : SDL_FALSE);
  grabbed_ = grab;
  UpdateTitle();
}

void SdlWindow::FitTo(int width, int height) {
  fittedWidth_ = width;
  fittedHeight_ = height;
  if (fullscreen_) return;
  int scale = scale_;
  if (scale == 0) {
    SDL_Rect desk{0, 0, width, height};
    SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &desk);
    scale = std::max(1, std::min(desk.w / width, (desk.h - kFrameRoom) / height));
  }
  requestedWidth_ = width * scale;
  requestedHeight_ = height * scale;
  SDL_SetWindowSize(window_, requestedWidth_, requestedHeight_);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void SdlWindow::ShowConfiguration(const std::string& name) {
  configuration_ = name;
  UpdateTitle();
}

void SdlWindow::UpdateTitle() { SDL_SetWindowTitle(window_, WindowTitle(configuration_, grabbed_).c_str()); }
