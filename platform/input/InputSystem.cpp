/*
 * Gathers input from SDL and from the Inject methods in one queue and turns it into the state that
 * game code reads. BeginFrame drives it: it clears last frame's changes, lets PollSdl translate
 * SDL events into Inject calls, applies the queue in order, then derives touches and joysticks
 * from the result. Held keys, buttons and pointers last across frames, while the went-down and
 * went-up flags, movement, wheel and text last until the next BeginFrame. Bindings load on first
 * need and decide which gamepad buttons act as keys and what moves each joystick.
 */
#include "platform/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/window/Window.h"

// Index of this file:
// [SECTION] Frame
// [SECTION] Injection and events
// [SECTION] State
// [SECTION] Joysticks
// [SECTION] SDL

namespace engine {

namespace {

constexpr float kStickDeadZone = 0.2f;

int Index(Key k) {
  return static_cast<int>(k);
}
int Index(GamepadAxis a) {
  return static_cast<int>(a);
}
int Index(GamepadButton b) {
  return static_cast<int>(b);
}

}  // namespace

/// SDL's side: open game controllers and the fingers' short ids.
struct InputSystem::SdlState {
  // Keyed by instance id, which is what a removal event carries; an added event carries a device
  // index instead.
  std::map<SDL_JoystickID, SDL_GameController*> controllers;
  std::map<SDL_FingerID, int> fingers;
  // Gives a new finger the smallest number not in use: with 0, 1 and 2 down, lifting 1 makes the
  // next finger 1 again. Without create, an unknown finger gives a negative id, which PollSdl
  // drops.
  int FingerId(SDL_FingerID f, bool create) {
    auto it = fingers.find(f);
    if (it != fingers.end()) return it->second;
    if (!create) return -2;
    int id = 0;
    while (std::any_of(fingers.begin(), fingers.end(),
                       [id](const auto& e) { return e.second == id; })) {
      ++id;
    }
    fingers[f] = id;
    return id;
  }
};

InputSystem::InputSystem() = default;

InputSystem::~InputSystem() {
  if (sdl_) {
    for (auto& [id, controller] : sdl_->controllers)
      SDL_GameControllerClose(controller);
  }
}

// [SECTION] Frame ------------------------------------------------------------------------------

void InputSystem::BeginFrame() {
  // Must come before the events, because applying a gamepad button looks up the key it stands for.
  EnsureBindings();
  // Clears the old changes before new events set theirs; the other way round, a press would be
  // wiped before anyone saw it.
  StartFrame();
  if (sdl_) PollSdl();
  std::vector<Event> events;
  // Taking the whole queue leaves an empty one behind, so input injected after this point waits
  // for the next frame.
  events.swap(queue_);
  for (const Event& e : events)
    Apply(e);
  UpdatePointers();
  // Last of the input steps, as joysticks read the pointers, keys and gamepad state that the
  // events have just settled.
  UpdateJoysticks();
  // SDL is called only when the wanted state differs from the one last shown.
  if (sdl_ && cursorShown_ != cursorVisible_) {
    SDL_ShowCursor(cursorVisible_ ? SDL_ENABLE : SDL_DISABLE);
    cursorShown_ = cursorVisible_;
  }
}

void InputSystem::StartFrame() {
  wentDown_.fill(false);
  wentUp_.fill(false);
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  wheel_ = Vec2(0.0f);
  text_.clear();
  // A lifted finger stays in the list for the frame of its lift, so that readers see the release,
  // and goes at the start of the next. The mouse pointer stays.
  std::erase_if(pointers_, [](const Pointer& p) { return p.isTouch && !p.down; });
  for (Pointer& p : pointers_) {
    p.pressedThisFrame = p.releasedThisFrame = false;
    p.delta = Vec2(0.0f);
  }
}

// The result points into pointers_, so adding or erasing a pointer can invalidate it.
Pointer* InputSystem::FindPointer(int id) {
  for (Pointer& p : pointers_) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

void InputSystem::UpdatePointers() {
  touches_.clear();
  for (const Pointer& p : pointers_) {
    if (!p.isTouch) continue;
    Touch t;
    t.fingerId = p.id;
    t.position = p.position;
    t.deltaPosition = p.delta;
    // The press is tested first, so a finger that lands and lifts within one frame reads as Began.
    if (p.pressedThisFrame)
      t.phase = TouchPhase::Began;
    else if (p.releasedThisFrame)
      t.phase = TouchPhase::Ended;
    else if (p.delta != Vec2(0.0f))
      t.phase = TouchPhase::Moved;
    else
      t.phase = TouchPhase::Stationary;
    touches_.push_back(t);
  }
}

// [SECTION] Injection and events ---------------------------------------------------------------

void InputSystem::InjectKey(Key key, bool down) {
  // Like the other Inject methods, this only queues: held keys and changes stay as they are until
  // the next BeginFrame, and events apply in the order they were injected.
  Event e;
  e.kind = Event::Kind::Key;
  e.code = Index(key);
  e.down = down;
  queue_.push_back(e);
}

void InputSystem::InjectMouseMove(const Vec2& position) {
  Event e;
  e.kind = Event::Kind::MouseMove;
  e.position = position;
  queue_.push_back(e);
}

void InputSystem::InjectMouseButton(int button, bool down, const Vec2& position) {
  // The move goes first so that the pointer is already at the click's position when the button
  // changes; SetMouseButton takes no position itself.
  InjectMouseMove(position);
  Event e;
  e.kind = Event::Kind::MouseButton;
  e.code = button;
  e.down = down;
  e.position = position;
  queue_.push_back(e);
}

void InputSystem::InjectMouseWheel(const Vec2& delta) {
  Event e;
  e.kind = Event::Kind::Wheel;
  // The wheel movement travels in the event's position field, and Apply adds it to wheel_.
  e.position = delta;
  queue_.push_back(e);
}

void InputSystem::InjectTouch(int fingerId, TouchPhase phase, const Vec2& position) {
  Event e;
  e.kind = Event::Kind::Touch;
  // Touches and the mouse share one id space in pointers_, so a finger's id must differ from
  // Pointer::kMouse.
  e.code = fingerId;
  e.phase = phase;
  e.position = position;
  queue_.push_back(e);
}

void InputSystem::InjectText(const std::string& utf8) {
  Event e;
  e.kind = Event::Kind::Text;
  e.text = utf8;
  queue_.push_back(e);
}

void InputSystem::InjectGamepadAxis(GamepadAxis axis, float value) {
  Event e;
  e.kind = Event::Kind::PadAxis;
  e.code = Index(axis);
  // SDL's lowest axis value, -32768, divided by 32767 falls just below -1, so it is cut here.
  e.value = std::clamp(value, -1.0f, 1.0f);
  queue_.push_back(e);
}

void InputSystem::InjectGamepadButton(GamepadButton button, bool down) {
  Event e;
  e.kind = Event::Kind::PadButton;
  e.code = Index(button);
  e.down = down;
  queue_.push_back(e);
}

void InputSystem::ReleaseAll() {
  // Queued like other input, so events injected earlier still apply before the release.
  Event e;
  e.kind = Event::Kind::ReleaseAll;
  queue_.push_back(e);
}

// Sets a key from the keyboard's state in down, combined with the gamepad buttons bound to it.
// With Space held and a button bound to Space pressed too, letting go of Space changes nothing;
// wentUp_ is set only when the button lifts as well.
void InputSystem::SetKey(int key, bool down) {
  if (key <= 0 || key >= kKeys) return;
  bool fromPad = false;
  for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b) {
    fromPad = fromPad || (padButtons_[b] && Index(bindings_.keyFor(GamepadButton(b))) == key);
  }
  const bool held = down || fromPad;
  // Changes are flagged only when the combined state flips. A key pressed and released within one
  // frame sets both flags and ends up not held.
  if (held && !held_[key]) wentDown_[key] = true;
  if (!held && held_[key]) wentUp_[key] = true;
  held_[key] = held;
}

void InputSystem::SetMouseButton(int button, bool down) {
  if (button < 0 || button >= 3) return;
  if (down && !mouseHeld_[button]) mouseDown_[button] = true;
  if (!down && mouseHeld_[button]) mouseUp_[button] = true;
  mouseHeld_[button] = down;
  // Only the left button presses the mouse pointer; right and middle are seen through the button
  // queries alone.
  if (button != 0) return;
  Pointer* p = FindPointer(Pointer::kMouse);
  if (!p) {
    pointers_.push_back(Pointer{});
    p = &pointers_.back();
    p->position = mouse_;
  }
  if (down && !p->down) p->pressedThisFrame = true;
  if (!down && p->down) p->releasedThisFrame = true;
  p->down = down;
}

void InputSystem::ApplyTouch(const Event& e) {
  Pointer* p = FindPointer(e.code);
  if (e.phase == TouchPhase::Began) {
    // A pointer with this id may still be listed if its finger lifted earlier in the same frame
    // and the number was reused; it is then pressed again instead of being added twice.
    if (!p || !p->isTouch) {
      Pointer fresh;
      fresh.id = e.code;
      fresh.isTouch = true;
      fresh.position = e.position;
      pointers_.push_back(fresh);
      p = &pointers_.back();
    }
    // Adds nothing for a fresh pointer, which already starts at the event's position.
    p->delta += e.position - p->position;
    p->position = e.position;
    p->down = true;
    p->pressedThisFrame = true;
    return;
  }
  if (!p || !p->isTouch) return;  // a move or lift of a finger we never saw land
  p->delta += e.position - p->position;
  p->position = e.position;
  // A cancelled touch ends like a lifted one, and UpdatePointers reports both as Ended.
  if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) {
    p->down = false;
    p->releasedThisFrame = true;
  }
}

void InputSystem::Apply(const Event& e) {
  switch (e.kind) {
    case Event::Kind::Key:
      // The keyboard's own state is kept apart from held_, so that a gamepad release can tell
      // whether the key is still down on the keyboard.
      if (e.code > 0 && e.code < kKeys) keyboard_[e.code] = e.down;
      SetKey(e.code, e.down);
      break;
    case Event::Kind::MouseMove: {
      if (Pointer* p = FindPointer(Pointer::kMouse)) {
        // Several moves in a frame add up: from x 10 to 14 to 20 gives a delta of 10. The first
        // sighting of the mouse adds none, having no earlier position.
        p->delta += e.position - p->position;
        p->position = e.position;
      } else {
        Pointer fresh;
        fresh.position = e.position;
        pointers_.push_back(fresh);
      }
      mouse_ = e.position;
      break;
    }
    case Event::Kind::MouseButton:
      SetMouseButton(e.code, e.down);
      break;
    case Event::Kind::Wheel:
      wheel_ += e.position;
      break;
    case Event::Kind::Touch:
      ApplyTouch(e);
      break;
    case Event::Kind::Text:
      text_ += e.text;
      break;
    case Event::Kind::PadAxis:
      if (e.code >= 0 && e.code < Index(GamepadAxis::Count)) padAxes_[e.code] = e.value;
      break;
    case Event::Kind::PadButton: {
      if (e.code < 0 || e.code >= Index(GamepadButton::Count)) break;
      // Store the button before calling SetKey, which reads padButtons_ to decide whether the key
      // stays held.
      padButtons_[e.code] = e.down;
      const Key k = bindings_.keyFor(GamepadButton(e.code));
      // Passes the keyboard's state rather than the button's, since SetKey adds the gamepad's part
      // itself.
      if (k != Key::None) SetKey(Index(k), keyboard_[Index(k)]);
      break;
    }
    case Event::Kind::ReleaseAll:
      // The gamepad must be cleared before the keys; otherwise SetKey would find a button still
      // pressed and keep its key held.
      padButtons_.fill(false);
      padAxes_.fill(0.0f);
      for (int k = 1; k < kKeys; ++k) {
        keyboard_[k] = false;
        // Going through SetKey makes the keys that were held report that they went up this frame.
        SetKey(k, false);
      }
      for (int b = 0; b < 3; ++b)
        SetMouseButton(b, false);
      for (Pointer& p : pointers_) {
        if (p.isTouch && p.down) {
          // The finger counts as lifted even if it still touches the screen. Once StartFrame drops
          // its pointer, its further moves are ignored until it lands anew.
          p.down = false;
          p.releasedThisFrame = true;
        }
      }
      break;
  }
}

// [SECTION] State ------------------------------------------------------------------------------

bool InputSystem::GetKey(Key key) const {
  const int k = Index(key);
  // Key::None and values outside the table answer false in all three key queries.
  return k > 0 && k < kKeys && held_[k];
}
bool InputSystem::GetKeyDown(Key key) const {
  const int k = Index(key);
  return k > 0 && k < kKeys && wentDown_[k];
}
bool InputSystem::GetKeyUp(Key key) const {
  const int k = Index(key);
  return k > 0 && k < kKeys && wentUp_[k];
}
bool InputSystem::anyKeyDown() const {
  return std::any_of(wentDown_.begin(), wentDown_.end(), [](bool b) { return b; });
}
bool InputSystem::GetMouseButton(int button) const {
  return button >= 0 && button < 3 && mouseHeld_[button];
}
bool InputSystem::GetMouseButtonDown(int button) const {
  return button >= 0 && button < 3 && mouseDown_[button];
}
bool InputSystem::GetMouseButtonUp(int button) const {
  return button >= 0 && button < 3 && mouseUp_[button];
}
Touch InputSystem::GetTouch(int index) const {
  // An index out of range gives a default Touch, so a caller needs touchCount to tell it from a
  // real one.
  if (index < 0 || index >= touchCount()) return Touch{};
  return touches_[static_cast<size_t>(index)];
}
bool InputSystem::GetGamepadButton(GamepadButton button) const {
  const int b = Index(button);
  return b >= 0 && b < Index(GamepadButton::Count) && padButtons_[b];
}
float InputSystem::GetGamepadAxis(GamepadAxis axis) const {
  const int a = Index(axis);
  return a >= 0 && a < Index(GamepadAxis::Count) ? padAxes_[a] : 0.0f;
}

// [SECTION] Joysticks --------------------------------------------------------------------------

Joystick& InputSystem::joystick(std::string_view name) {
  // Joysticks are created on first request and held by pointer, so the returned reference stays
  // good when more are added.
  auto it = joysticks_.find(name);
  if (it != joysticks_.end()) return *it->second;
  EnsureBindings();
  auto j = std::make_unique<Joystick>(std::string(name));
  // Bind has to come before Update, because KeyVector and StickVector read the controls that it
  // copies into the joystick.
  Bind(*j);
  // Asked for the first time in the middle of a frame: read this frame's keys and stick now.
  j->Update(pointers_, KeyVector(*j), StickVector(*j));
  // Taken before the move, which empties j but leaves the Joystick itself where it is.
  Joystick& ref = *j;
  joysticks_.emplace(std::string(name), std::move(j));
  return ref;
}

void InputSystem::LoadBindings(const std::filesystem::path& assetsDir) {
  SetBindings(InputBindings::Load(assetsDir));
}

void InputSystem::SetBindings(InputBindings bindings) {
  bindings_ = std::move(bindings);
  // Stops EnsureBindings from later replacing bindings set by hand with those of the file.
  bindingsLoaded_ = true;
  // Existing joysticks hold copies of their controls and would keep the old ones without this.
  for (auto& [name, j] : joysticks_)
    Bind(*j);
}

const InputBindings& InputSystem::bindings() {
  EnsureBindings();
  return bindings_;
}

void InputSystem::EnsureBindings() {
  // If loading throws, the flag stays false and the next call tries again.
  if (!bindingsLoaded_) LoadBindings(World::Current().assetsDir());
}

// Overwrites all three controls, so a joystick whose name has no entry ends up with none.
void InputSystem::Bind(Joystick& j) const {
  const InputBindings::JoystickControls controls = bindings_.controls(j.name());
  j.keys = controls.keys;
  j.stick = controls.stick;
  j.dpad = controls.dpad;
}

// Adds up the key sets with y positive upwards; opposite keys cancel out.
Vec2 InputSystem::KeyVector(const Joystick& j) const {
  Vec2 v{0.0f};
  for (const Joystick::KeyBinding& b : j.keys) {
    v.x += (GetKey(b.right) ? 1.0f : 0.0f) - (GetKey(b.left) ? 1.0f : 0.0f);
    v.y += (GetKey(b.up) ? 1.0f : 0.0f) - (GetKey(b.down) ? 1.0f : 0.0f);
  }
  // Clamping first keeps two sets from counting double: up on both plus one right is (1, 2),
  // becomes (1, 1), and is then shortened to about (0.71, 0.71), so diagonals are no faster than
  // straight moves.
  v = glm::clamp(v, Vec2(-1.0f), Vec2(1.0f));
  const float length = glm::length(v);
  return length > 1.0f ? v / length : v;
}

Vec2 InputSystem::StickVector(const Joystick& j) const {
  Vec2 v{0.0f};
  if (j.dpad) {
    const Vec2 pad{(GetGamepadButton(GamepadButton::DpadRight) ? 1.0f : 0.0f) -
                       (GetGamepadButton(GamepadButton::DpadLeft) ? 1.0f : 0.0f),
                   (GetGamepadButton(GamepadButton::DpadUp) ? 1.0f : 0.0f) -
                       (GetGamepadButton(GamepadButton::DpadDown) ? 1.0f : 0.0f)};
    // A pressed direction pad wins over the stick. If nothing is pressed, or opposite sides
    // cancel, the stick is read instead.
    if (pad != Vec2(0.0f)) return glm::normalize(pad);
  }
  if (j.stick == Joystick::Stick::Left) {
    // Gamepads report y positive downwards while joysticks use y upwards, as KeyVector does, hence
    // the minus.
    v = {padAxes_[Index(GamepadAxis::LeftX)], -padAxes_[Index(GamepadAxis::LeftY)]};
  } else if (j.stick == Joystick::Stick::Right) {
    v = {padAxes_[Index(GamepadAxis::RightX)], -padAxes_[Index(GamepadAxis::RightY)]};
  }
  // Sticks rest slightly off centre: ignore the inner fifth and stretch the rest to full range.
  const float length = glm::length(v);
  // Also covers a joystick without a stick: its length is 0, so the division below is not reached.
  if (length < kStickDeadZone) return Vec2(0.0f);
  // A length of 0.6 becomes 0.4 / 0.8 = 0.5, so movement starts from zero at the edge of the dead
  // zone instead of jumping. The cap handles corners, where the length can exceed 1.
  const float scaled = std::min(1.0f, (length - kStickDeadZone) / (1.0f - kStickDeadZone));
  return v / length * scaled;
}

void InputSystem::UpdateJoysticks() {
  for (auto& [name, j] : joysticks_)
    j->Update(pointers_, KeyVector(*j), StickVector(*j));
}

// [SECTION] SDL --------------------------------------------------------------------------------

namespace {

// Maps physical key positions, whatever the keyboard layout. The ranges rely on Key listing its
// letters, Alpha1 to Alpha9 and F1 to F12 in the same unbroken order as SDL: C is two past A in
// both.
Key KeyFromScancode(SDL_Scancode s) {
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return Key(Index(Key::A) + (s - SDL_SCANCODE_A));
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) {
    return Key(Index(Key::Alpha1) + (s - SDL_SCANCODE_1));
  }
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) {
    return Key(Index(Key::F1) + (s - SDL_SCANCODE_F1));
  }
  switch (s) {
    // SDL places 0 after 9, so it falls outside the range that starts at 1.
    case SDL_SCANCODE_0:
      return Key::Alpha0;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return Key::Return;
    case SDL_SCANCODE_ESCAPE:
      return Key::Escape;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_DELETE:
      return Key::Delete;
    case SDL_SCANCODE_INSERT:
      return Key::Insert;
    case SDL_SCANCODE_HOME:
      return Key::Home;
    case SDL_SCANCODE_END:
      return Key::End;
    case SDL_SCANCODE_PAGEUP:
      return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN:
      return Key::PageDown;
    case SDL_SCANCODE_LEFT:
      return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT:
      return Key::RightArrow;
    case SDL_SCANCODE_UP:
      return Key::UpArrow;
    case SDL_SCANCODE_DOWN:
      return Key::DownArrow;
    case SDL_SCANCODE_LSHIFT:
      return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
      return Key::LeftControl;
    case SDL_SCANCODE_RCTRL:
      return Key::RightControl;
    case SDL_SCANCODE_LALT:
      return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
      return Key::RightAlt;
    case SDL_SCANCODE_MINUS:
      return Key::Minus;
    case SDL_SCANCODE_EQUALS:
      return Key::Equals;
    case SDL_SCANCODE_COMMA:
      return Key::Comma;
    case SDL_SCANCODE_PERIOD:
      return Key::Period;
    case SDL_SCANCODE_SLASH:
      return Key::Slash;
    default:
      return Key::None;
  }
}

// Translates SDL's button numbers to positions, with A as the lowest face button. Buttons without
// a counterpart give -1 and are dropped by PollSdl.
int PadButton(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return Index(GamepadButton::South);
    case SDL_CONTROLLER_BUTTON_B:
      return Index(GamepadButton::East);
    case SDL_CONTROLLER_BUTTON_X:
      return Index(GamepadButton::West);
    case SDL_CONTROLLER_BUTTON_Y:
      return Index(GamepadButton::North);
    case SDL_CONTROLLER_BUTTON_BACK:
      return Index(GamepadButton::Back);
    case SDL_CONTROLLER_BUTTON_START:
      return Index(GamepadButton::Start);
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Index(GamepadButton::DpadUp);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Index(GamepadButton::DpadDown);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Index(GamepadButton::DpadLeft);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Index(GamepadButton::DpadRight);
    default:
      return -1;
  }
}

int PadAxis(Uint8 a) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return Index(GamepadAxis::LeftX);
    case SDL_CONTROLLER_AXIS_LEFTY:
      return Index(GamepadAxis::LeftY);
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return Index(GamepadAxis::RightX);
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return Index(GamepadAxis::RightY);
    // Axes other than the two sticks, such as the triggers, are not used.
    default:
      return -1;
  }
}

// SDL numbers the middle button before the right one; here right is 1 and middle 2, as Input
// documents.
int MouseButton(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

void InputSystem::UseSdlEvents(Window* window) {
  // The window is only borrowed and is used on each poll, so it must outlive its use here. Passing
  // null ends SDL polling, while injected input keeps working.
  window_ = window;
  if (!window) {
    sdl_.reset();
    return;
  }
  // Kept on a repeated call, so open controllers and finger numbers carry over to another window.
  if (!sdl_) sdl_ = std::make_unique<SdlState>();
  // SDL sends the text events that fill inputString only while text input is on.
  SDL_StartTextInput();
}

void InputSystem::PollSdl() {
  World& world = World::Current();
  // Mouse events come in window units, which can differ from pixels on high-density screens.
  const float scale = window_ ? window_->pixelScale() : 1.0f;
  // Finger positions come as fractions of the window, so 0.5 on a width of 1920 becomes pixel 960.
  // With no window they stay fractions.
  const Vec2 drawable =
      window_ ? Vec2(window_->drawableWidth(), window_->drawableHeight()) : Vec2(1.0f);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (window_) window_->HandleEvent(e, world);
    switch (e.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Auto-repeat is not a new press, and the key is already held.
        if (e.key.repeat) break;
        const Key k = KeyFromScancode(e.key.keysym.scancode);
        if (k != Key::None) InjectKey(k, e.type == SDL_KEYDOWN);
        break;
      }
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as touches
        InjectMouseMove(Vec2(e.motion.x, e.motion.y) * scale);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // SDL also imitates mouse clicks from touches; taking them would count each tap twice.
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        const int b = MouseButton(e.button.button);
        if (b >= 0)
          InjectMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, Vec2(e.button.x, e.button.y) * scale);
        break;
      }
      case SDL_MOUSEWHEEL: {
        Vec2 d(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y));
        // Undoes the reversed scrolling direction of the system, so that y keeps its meaning.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) d = -d;
        InjectMouseWheel(d);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const bool down = e.type == SDL_FINGERDOWN;
        // Only a landing finger gets a new number; a move or lift of an unknown one is skipped.
        const int id = sdl_->FingerId(e.tfinger.fingerId, down);
        if (id < 0) break;
        const TouchPhase phase = down                     ? TouchPhase::Began
                                 : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
        InjectTouch(id, phase, Vec2(e.tfinger.x, e.tfinger.y) * drawable);
        // Frees the number after the lift is queued, so a finger landing later in this same poll
        // may get it again.
        if (e.type == SDL_FINGERUP) sdl_->fingers.erase(e.tfinger.fingerId);
        break;
      }
      case SDL_TEXTINPUT:
        InjectText(e.text.text);
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // Here which is a device index, so the instance id for the map has to be asked from the
        // opened controller.
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
          sdl_->controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = sdl_->controllers.find(e.cdevice.which);
        if (it != sdl_->controllers.end()) {
          SDL_GameControllerClose(it->second);
          sdl_->controllers.erase(it);
        }
        break;
      }
      case SDL_CONTROLLERAXISMOTION: {
        const int a = PadAxis(e.caxis.axis);
        if (a >= 0) InjectGamepadAxis(GamepadAxis(a), e.caxis.value / 32767.0f);
        break;
      }
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        const int b = PadButton(e.cbutton.button);
        if (b >= 0) InjectGamepadButton(GamepadButton(b), e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      }
      case SDL_WINDOWEVENT:
        // Key releases made while another window has the focus do not arrive here, so without this
        // a held key would stay held.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
        break;
      default:
        break;
    }
  }
}

}  // namespace engine
