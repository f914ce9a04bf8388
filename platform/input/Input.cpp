/*
 * Answers game code's questions about input by passing each static call to the InputSystem of the
 * current world. No state is kept here, so the answers follow that system's BeginFrame and
 * whichever world is current.
 */
#include "platform/input/Input.h"

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

namespace engine {

namespace {
InputSystem& System() {
  return World::Current().GetSystem<InputSystem>();
}
}  // namespace

bool Input::GetKey(Key key) {
  return System().GetKey(key);
}
bool Input::GetKeyDown(Key key) {
  return System().GetKeyDown(key);
}
bool Input::GetActionDown(std::string_view action) {
  // Asking for the bindings loads them if that has not happened yet. An action without a key gives
  // Key::None and ends as false here.
  const Key key = System().bindings().keyOf(action);
  return key != Key::None && System().GetKeyDown(key);
}
bool Input::GetKeyUp(Key key) {
  return System().GetKeyUp(key);
}
bool Input::anyKeyDown() {
  return System().anyKeyDown();
}
Vec2 Input::mousePosition() {
  return System().mousePosition();
}
bool Input::GetMouseButton(int button) {
  return System().GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
  return System().GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
  return System().GetMouseButtonUp(button);
}
Vec2 Input::mouseScrollDelta() {
  return System().mouseScrollDelta();
}
int Input::touchCount() {
  return System().touchCount();
}
Touch Input::GetTouch(int index) {
  return System().GetTouch(index);
}
const std::vector<Pointer>& Input::pointers() {
  return System().pointers();
}
const std::string& Input::inputString() {
  return System().inputString();
}

}  // namespace engine
