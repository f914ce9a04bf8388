#pragma once

#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace engine {

class World;

/// The game's window: SDL2 with an OpenGL 3.3 core context, portrait 540 x 960 by default,
/// resizable and high-DPI aware. F11 toggles fullscreen. Losing or regaining focus (or being
/// minimised and restored) raises the application pause calls; closing it asks the world to quit.
/// Without any display, SDL's offscreen driver still gives a real context through EGL, used
/// when asked for (SDL_VIDEODRIVER=offscreen, or offscreenAllowed).
class Window {
 public:
  struct Settings {
    std::string title = "Hatrush";
    int width = 540;
    int height = 960;
    bool vsync = true;
    bool fullscreen = false;
    /// Draw into SDL's offscreen driver when there is no display (a picture file is wanted).
    /// Otherwise a run without a display fails, unless SDL_VIDEODRIVER asks for a driver.
    bool offscreenAllowed = false;
  };

  /// Opens the window and makes its context current; null, with the reason in error, if no
  /// window with an OpenGL 3.3 core context can be made or if there is no display (SDL would
  /// quietly fall back to drawing off screen, where nobody sees the game).
  static std::unique_ptr<Window> Open(const Settings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Shows the frame drawn since the last call (swaps buffers).
  void Present();
  /// Reacts to the window's own events: size changes (Screen follows), focus and minimise
  /// (application pause calls on world), close (world quits), F11 (fullscreen).
  void HandleEvent(const SDL_Event& event, World& world);
  void ToggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  /// Size of the picture in pixels (larger than the window's size on high-density screens).
  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  /// Drawable pixels per window unit (pointer positions are scaled by it).
  float pixelScale() const { return pixelScale_; }
  /// The SDL video driver in use ("x11", "wayland", "offscreen"...).
  std::string driver() const;
  SDL_Window* handle() const { return window_; }

 private:
  Window() = default;
  void UpdateSize();
  void SetPaused(World& world, bool paused);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int drawableWidth_ = 0, drawableHeight_ = 0;
  float pixelScale_ = 1.0f;
  bool fullscreen_ = false;
  bool paused_ = false;
};

}  // namespace engine
