/*
 * Opens unsynchronised test windows on SDL's offscreen driver and resets the screen size
 * afterwards.
 */
#include "tests/platform/render/OffscreenWindow.h"

#include <cstdlib>

#include "platform/render/Screen.h"

namespace rendertest {

std::unique_ptr<engine::Window> OpenOffscreenWindow(int width, int height, std::string& error) {
  // SDL reads this variable when its video part starts, so it is set before Open; the 1 replaces
  // an existing value.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::Window::Settings settings;
  settings.title = "Hatrush test";
  settings.width = width;
  settings.height = height;
  settings.vsync = false;
  return engine::Window::Open(settings, error);
}

void RestoreScreen() {
  engine::Screen::SetSize(540, 960);
}

}  // namespace rendertest
