/*
 * Forwards cursor visibility to the current world's InputSystem, which passes a change on to SDL
 * in BeginFrame.
 */
#include "platform/input/Cursor.h"

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

namespace engine {

bool Cursor::visible() {
  return World::Current().GetSystem<InputSystem>().cursorVisible();
}

void Cursor::set_visible(bool visible) {
  World::Current().GetSystem<InputSystem>().SetCursorVisible(visible);
}

}  // namespace engine
