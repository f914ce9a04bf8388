#pragma once

#include <string>

#include "platform/core/World.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TempAssets.h"

namespace ui_testing {

/// A headless world showing one user-interface scene on a phone-sized screen (540 x 960 unless
/// told), with shortcuts to find elements and to touch them.
class UiScene {
 public:
  explicit UiScene(int width = 540, int height = 960) { engine::Screen::SetSize(width, height); }
  ~UiScene() { engine::Screen::SetSize(540, 960); }

  /// Loads the scene and runs one frame, so everything is laid out and has started.
  void Load(const std::string& json) {
    scene_.Load("Ui", json);
    world().Frame();
  }
  engine::World& world() { return scene_.world(); }
  testing_support::SceneFixture& fixture() { return scene_; }
  engine::EventSystem& events() { return world().GetSystem<engine::EventSystem>(); }
  engine::UiSystem& ui() { return world().GetSystem<engine::UiSystem>(); }

  engine::GameObject* Object(const std::string& path) {
    engine::GameObject* o = world().Find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return o;
  }
  template <class T>
  T* Get(const std::string& path) {
    T* t = Object(path)->GetComponent<T>();
    if (!t) throw std::runtime_error("no such component on " + path);
    return t;
  }
  engine::ScreenRect Rect(const std::string& path) {
    return Get<engine::RectTransform>(path)->screenRect();
  }
  engine::Vec2 Center(const std::string& path) { return Rect(path).center(); }
  /// A tap on the middle of the element, handled in the next frame.
  void Tap(const std::string& path) {
    events().Tap(Center(path));
    world().Frame();
  }

 private:
  testing_support::SceneFixture scene_;
};

}  // namespace ui_testing
