#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputBindings.h"
#include "platform/input/Joystick.h"
#include "platform/input/Key.h"
#include "platform/input/Pointer.h"

union SDL_Event;

namespace engine {

class Window;
class World;

/// The world's input: keys, mouse, touches, gamepad and the named joysticks, updated at the start
/// of every frame. In the windowed game it reads SDL's events (and hands the window its own);
/// headless runs and tests inject input, which takes effect at the start of the next frame
/// exactly as a real event would.
class InputSystem : public EngineSystem {
 public:
  static constexpr int kPriority = -1000;

  InputSystem();
  ~InputSystem() override;
  int priority() const override { return kPriority; }
  void BeginFrame() override;

  /// Reads SDL events each frame from now on; window events go to window (not owned), which must
  /// outlive this system or be detached with null.
  void UseSdlEvents(Window* window);

  // ---- Injected input (applied at the start of the next frame) ----------------------------
  void InjectKey(Key key, bool down);
  /// Mouse position in screen pixels.
  void InjectMouseMove(const Vec2& position);
  void InjectMouseButton(int button, bool down, const Vec2& position);
  void InjectMouseWheel(const Vec2& delta);
  /// A finger touching (Began), moving (Moved) or lifting (Ended, Canceled).
  void InjectTouch(int fingerId, TouchPhase phase, const Vec2& position);
  void InjectText(const std::string& utf8);
  /// Stick axes from -1 to 1; y positive downwards as gamepads report it.
  void InjectGamepadAxis(GamepadAxis axis, float value);
  void InjectGamepadButton(GamepadButton button, bool down);
  /// Lets go of every key, button and finger (the window lost focus).
  void ReleaseAll();

  // ---- State (see Input) ------------------------------------------------------------------
  bool GetKey(Key key) const;
  bool GetKeyDown(Key key) const;
  bool GetKeyUp(Key key) const;
  bool anyKeyDown() const;
  Vec2 mousePosition() const { return mouse_; }
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vec2 mouseScrollDelta() const { return wheel_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  Touch GetTouch(int index) const;
  const std::vector<Pointer>& pointers() const { return pointers_; }
  const std::string& inputString() const { return text_; }
  bool GetGamepadButton(GamepadButton button) const;
  float GetGamepadAxis(GamepadAxis axis) const;

  /// The joystick of this name, made on first use with the keys and stick bound to its name.
  Joystick& joystick(std::string_view name);

  /// Reads the bindings asset of assetsDir (InputBindings::kAssetFile) and binds every joystick,
  /// made or to be made. Bad content is a ContentError. Without a call, the bindings of the
  /// current world's assets directory are read when first needed.
  void LoadBindings(const std::filesystem::path& assetsDir);
  void SetBindings(InputBindings bindings);
  const InputBindings& bindings();

  bool cursorVisible() const { return cursorVisible_; }
  void SetCursorVisible(bool visible) { cursorVisible_ = visible; }

 private:
  struct Event {
    enum class Kind {
      Key,
      MouseMove,
      MouseButton,
      Wheel,
      Touch,
      Text,
      PadAxis,
      PadButton,
      ReleaseAll
    };
    Kind kind = Kind::Key;
    int code = 0;
    bool down = false;
    Vec2 position{0.0f};
    float value = 0.0f;
    TouchPhase phase = TouchPhase::Began;
    std::string text;
  };
  struct SdlState;

  void StartFrame();
  void PollSdl();
  void Apply(const Event& e);
  void SetKey(int key, bool down);
  void SetMouseButton(int button, bool down);
  void ApplyTouch(const Event& e);
  void UpdatePointers();
  void UpdateJoysticks();
  void EnsureBindings();
  void Bind(Joystick& j) const;
  Vec2 KeyVector(const Joystick& j) const;
  Vec2 StickVector(const Joystick& j) const;
  Pointer* FindPointer(int id);

  static constexpr int kKeys = static_cast<int>(Key::Count);
  std::array<bool, kKeys> keyboard_{};  // keys held on the keyboard
  std::array<bool, kKeys> held_{};      // keyboard or a gamepad button standing in for the key
  std::array<bool, kKeys> wentDown_{};
  std::array<bool, kKeys> wentUp_{};
  std::array<bool, 3> mouseHeld_{};
  std::array<bool, 3> mouseDown_{};
  std::array<bool, 3> mouseUp_{};
  Vec2 mouse_{0.0f};
  Vec2 wheel_{0.0f};
  std::string text_;
  std::vector<Touch> touches_;
  std::vector<Pointer> pointers_;
  std::array<float, static_cast<int>(GamepadAxis::Count)> padAxes_{};
  std::array<bool, static_cast<int>(GamepadButton::Count)> padButtons_{};
  std::vector<Event> queue_;
  std::map<std::string, std::unique_ptr<Joystick>, std::less<>> joysticks_;
  InputBindings bindings_;
  bool bindingsLoaded_ = false;
  Window* window_ = nullptr;
  std::unique_ptr<SdlState> sdl_;
  bool cursorVisible_ = true;
  bool cursorShown_ = true;
};

}  // namespace engine
