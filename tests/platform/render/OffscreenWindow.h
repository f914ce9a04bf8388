#pragma once

// A small real window with an OpenGL context for tests of the windowed path. Without a display
// it uses SDL's offscreen driver (EGL); where no context can be made at all, tests skip.

#include <memory>
#include <string>

#include "platform/window/Window.h"

namespace rendertest {

/// Opens a width x height window on SDL's offscreen driver; null (with the reason) if none can
/// be made. Screen takes the window's size; call RestoreScreen when done.
std::unique_ptr<engine::Window> OpenOffscreenWindow(int width, int height, std::string& error);
/// Puts Screen back to the headless 540 x 960 default.
void RestoreScreen();

}  // namespace rendertest
