/*
 * Keeps one screen size and density for the whole process in plain globals, holding defaults until
 * a setter replaces them.
 */
#include "platform/render/Screen.h"

namespace engine {

namespace {
int gWidth = 540;
int gHeight = 960;
float gDpi = 96.0f;
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }
float Screen::dpi() { return gDpi; }
void Screen::SetSize(int width, int height) {
  gWidth = width;
  gHeight = height;
}
void Screen::SetDpi(float dpi) { gDpi = dpi; }

}  // namespace engine
