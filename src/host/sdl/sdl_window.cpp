#include "host/sdl/sdl_window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/sdl/app_icon.h"
#include "host/sdl/window_title.h"

namespace {

bool EnvironmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// The displays the environment names, as a user set them: "the display :1 (DISPLAY)".
std::string NamedDisplays() {
  std::string named;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    if (!EnvironmentSet(variable)) continue;
    if (!named.empty()) named += " nor ";
    named += std::string("the display ") + std::getenv(variable) + " (" + variable + ")";
  }
  return named;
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

// OpenGL drawn by the processor (Mesa's llvmpipe, softpipe, swrast) costs a pool of threads and
// more time than SDL's own software renderer for the same picture.
bool SoftwareOpenGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
  if (!name) return false;
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (std::strstr(name, software)) return true;
  return false;
}

// Whether the machine has a graphics device that OpenGL could run on: a render node or card of the
// kernel's DRM, or NVIDIA's own device.
bool MayHaveGpu() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return std::filesystem::exists("/dev/nvidia0", ec);
}

SDL_Renderer* SoftwareRenderer(SDL_Window* window) {
  // The software renderer draws on the window's surface, which SDL would otherwise put on the
  // screen through an OpenGL texture again.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// The renderer that costs least here: SDL's first choice (a GPU one where there is a GPU), but
// SDL's software renderer rather than an OpenGL that the processor draws. A renderer the user
// names in SDL_RENDER_DRIVER is taken as it is.
SDL_Renderer* CheapestRenderer(SDL_Window* window) {
  if (EnvironmentSet("SDL_RENDER_DRIVER")) return SDL_CreateRenderer(window, -1, 0);
  // Without a graphics device any OpenGL is drawn by the processor: it is not even loaded.
  if (!MayHaveGpu()) return SoftwareRenderer(window);
  // Mesa's llvmpipe starts its pool of threads with the first context and keeps it after the
  // context is gone: the look at what draws the OpenGL must not start it.
  setenv("LP_NUM_THREADS", "0", 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer || !SoftwareOpenGl(renderer)) return renderer;
  SDL_DestroyRenderer(renderer);
  return SoftwareRenderer(window);
}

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
    if (!EnvironmentSet("SDL_VIDEODRIVER")) reason = "cannot open " + NamedDisplays() + " (" + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  uint32_t flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window =
      SDL_CreateWindow("MODAVU", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 400, flags);
  SDL_Renderer* renderer = window ? CheapestRenderer(window) : nullptr;
  if (!renderer) {
    reason = std::string("no window (") + SDL_GetError() + ")";
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Full screen and a window the user resized show the picture at the largest whole scale that
  // fits, centred on black: at 2.5 pixels would be 2 or 3 wide.
  SDL_RenderSetIntegerScale(renderer, SDL_TRUE);
  SetIcon(window);
  // The text the keys type, for the characters that the keyboard layout places (key_mapping.h).
  SDL_StartTextInput();
  return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer, scale, fullscreen));
}

SdlWindow::~SdlWindow() {
  if (band_) SDL_DestroyTexture(band_);
  if (texture_) SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  // Only the video: SDL_Quit would also shut the audio down, and SDL's ALSA driver then waits for
  // its device watcher to wake (up to 100 ms) and scan the devices once more, which on a desktop
  // without a sound card kept a closed window's process alive for a second or more. The
  // process's end takes the audio with it.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::Reveal(int width, int height) {
  if (shown_ || closed_) return;
  FitTo(width, height);
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
  shown_ = true;
  UpdateTitle();
  Redraw();
}

void SdlWindow::Present(const MonitorFrame& frame, RowSpan changed) {
  const int width = frame.Width(), height = frame.Height();
  // A new display mode asks for a window of its own size: a size the user chose was for the
  // picture before it, and the desktop may have cut a mode too large for it.
  bool otherMode = width != fittedWidth_ || height != fittedHeight_;
  if (shown_ && frame.BoardPicture() && otherMode) FitTo(width, height);
  if (!texture_ || width != textureWidth_ || height != textureHeight_) {
    if (texture_) SDL_DestroyTexture(texture_);
    // The window's own pixel layout, so that drawing is a plain copy.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
    textureWidth_ = width;
    textureHeight_ = height;
    SDL_RenderSetLogicalSize(renderer_, width, height);
    changed = {0, height};
  }
  if (!texture_ || changed.Empty()) return;
  SDL_Rect rows{0, changed.top, width, changed.bottom - changed.top};
  SDL_UpdateTexture(texture_, &rows, frame.Pixels() + static_cast<size_t>(changed.top) * width, width * 4);
  // The band lies over the picture: drawn again with it.
  if (!KeepsWhatItDrew() || band_) return Redraw();
  SDL_RenderCopy(renderer_, texture_, &rows, &rows);
  // The software renderer has drawn on the window's surface once its commands are flushed; only
  // the band that changed goes to the display.
  SDL_RenderFlush(renderer_);
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  const int scale = outputWidth / textureWidth_;
  SDL_Rect shown{0, changed.top * scale, outputWidth, (changed.bottom - changed.top) * scale};
  SDL_UpdateWindowSurfaceRects(window_, &shown, 1);
}

void SdlWindow::Redraw() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  if (band_ && texture_) {
    const int w = std::min(bandWidth_, textureWidth_), h = std::min(bandHeight_, textureHeight_);
    SDL_Rect from{0, bandHeight_ - h, w, h}, to{0, textureHeight_ - h, w, h};
    SDL_RenderCopy(renderer_, band_, &from, &to);
  }
  SDL_RenderPresent(renderer_);
}

void SdlWindow::ShowBand(const RgbImage& lines) {
  if (band_) SDL_DestroyTexture(band_);
  band_ = nullptr;
  if (lines.width > 0 && lines.height > 0) {
    // Three quarters black over the picture where no glyph is.
    constexpr uint32_t kShade = 0xC0000000;
    std::vector<uint32_t> pixels(static_cast<size_t>(lines.width) * lines.height);
    for (size_t i = 0; i < pixels.size(); ++i) {
      const uint8_t* p = &lines.rgb[i * 3];
      const uint32_t rgb = static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
      pixels[i] = rgb ? 0xFF000000 | rgb : kShade;
    }
    band_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, lines.width, lines.height);
    if (band_) {
      SDL_UpdateTexture(band_, nullptr, pixels.data(), lines.width * 4);
      SDL_SetTextureBlendMode(band_, SDL_BLENDMODE_BLEND);
      bandWidth_ = lines.width;
      bandHeight_ = lines.height;
    }
  }
  if (shown_) Redraw();
}

bool SdlWindow::KeepsWhatItDrew() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return false;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return textureWidth_ > 0 && textureHeight_ > 0 && w % textureWidth_ == 0 && h % textureHeight_ == 0 &&
         w / textureWidth_ == h / textureHeight_;
}

bool SdlWindow::EventsWake() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

void SdlWindow::Hide() {
  Grab(false);
  SDL_HideWindow(window_);
  shown_ = false;
  closed_ = true;
}

void SdlWindow::Resized(int, int) { Redraw(); }

void SdlWindow::Grab(bool grab) {
  if (grab) page_ = false;
  if (grab == grabbed_) return;
  SDL_SetRelativeMouseMode(grab ? SDL_TRUE : SDL_FALSE);
  grabbed_ = grab;
  UpdateTitle();
}

void SdlWindow::ShowPage() {
  Grab(false);
  page_ = true;
  UpdateTitle();
}

void SdlWindow::GrabIfFocused() {
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) Grab(true);
}

void SdlWindow::FitTo(int width, int height) {
  fittedWidth_ = width;
  fittedHeight_ = height;
  if (fullscreen_) return;
  SDL_Rect desk{0, 0, width, height};
  SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &desk);
  const int fits = std::max(1, std::min(desk.w / width, (desk.h - kFrameRoom) / height));
  int scale = scale_ == 0 ? fits : std::min(scale_, fits);
  if (scale < scale_ && !scaleCutSaid_) {
    std::fprintf(stderr, "modavu: --scale %d does not fit the desktop (%dx%d); the window is scaled by %d\n", scale_,
                 desk.w, desk.h, scale);
    scaleCutSaid_ = true;
  }
  SDL_SetWindowSize(window_, width * scale, height * scale);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void SdlWindow::ShowConfiguration(const std::string& name) {
  configuration_ = name;
  UpdateTitle();
}

void SdlWindow::ShowNote(const std::string& note) {
  note_ = note;
  UpdateTitle();
}

// A page asks for no click: a click there chooses.
void SdlWindow::UpdateTitle() {
  SDL_SetWindowTitle(window_, WindowTitle(configuration_, note_, grabbed_ || page_).c_str());
}
