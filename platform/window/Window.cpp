#include "platform/window/Window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <malloc.h>

#include <cstring>

#include "platform/core/World.h"
#include "platform/render/Screen.h"

namespace engine {

namespace {

/// Takes one more reference on the OpenGL driver modules that are loaded now, so they stay
/// loaded until the process ends. Mesa unloads its driver while the process exits, and the
/// driver's caches, no longer referenced from anywhere, would show up as leaks in every
/// sanitizer run of the windowed path.
void KeepGlDriverLoaded() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const char* name = info->dlpi_name;
        if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "_mesa.so"))) {
          dlopen(name, RTLD_NOW | RTLD_NOLOAD);
        }
        return 0;
      },
      nullptr);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const Settings& settings, std::string& error) {
  constexpr const char* kNoDisplay = "there is no display to open a window on";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const bool askedFor = asked && *asked;
  // No display named: asking SDL would only have its display clients complain on stderr.
  if (!askedFor && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
    if (!settings.offscreenAllowed) {
      error = kNoDisplay;
      return nullptr;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  // A software rasteriser runs a thread per core, and the C library would give each thread
  // that allocates a heap of its own, every one kept at its high-water mark: two heaps in all
  // hold the same (its threads allocate seldom, so they hardly wait on each other).
  mallopt(M_ARENA_MAX, 2);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  // A display that cannot be reached makes SDL pick its offscreen driver without a word: a
  // window nobody can see.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!settings.offscreenAllowed && !askedFor && driver && std::strcmp(driver, "offscreen") == 0) {
    error = kNoDisplay;
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The renderer draws into pictures of its own and copies the finished frame in: the
  // window's buffers need no depth or stencil (a software rasteriser would hold them anyway).
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  std::unique_ptr<Window> w(new Window());
  w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;  // the destructor closes the window
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  KeepGlDriverLoaded();
  SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
  w->fullscreen_ = settings.fullscreen;
  w->UpdateSize();
  float ddpi = 0.0f;
  const int display = SDL_GetWindowDisplayIndex(w->window_);
  if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) {
    Screen::SetDpi(ddpi);
  }
  return w;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  // SDL's video stays up until the process ends: shutting it down unloads Mesa's driver, whose
  // caches would then show up as leaks (and a later window would load the driver again).
}

void Window::Present() {
  SDL_GL_SwapWindow(window_);
}

std::string Window::driver() const {
  const char* name = SDL_GetCurrentVideoDriver();
  return name ? name : "";
}

void Window::UpdateSize() {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  if (drawableWidth_ <= 0 || drawableHeight_ <= 0) {
    drawableWidth_ = ww;
    drawableHeight_ = wh;
  }
  pixelScale_ = ww > 0 ? static_cast<float>(drawableWidth_) / ww : 1.0f;
  Screen::SetSize(drawableWidth_, drawableHeight_);
}

void Window::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  UpdateSize();
}

void Window::SetPaused(World& world, bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  world.NotifyApplicationPause(paused);
}

void Window::HandleEvent(const SDL_Event& e, World& world) {
  switch (e.type) {
    case SDL_QUIT:
      world.RequestQuit();
      break;
    case SDL_KEYDOWN:
      if (e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) ToggleFullscreen();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          UpdateSize();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          SetPaused(world, true);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          SetPaused(world, false);
          break;
        case SDL_WINDOWEVENT_CLOSE:
          world.RequestQuit();
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

}  // namespace engine
