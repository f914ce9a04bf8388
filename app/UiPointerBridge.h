#pragma once

#include <set>

#include "platform/core/EngineSystem.h"

namespace engine {
class World;
}  // namespace engine

namespace app {

/// Hands the window's mouse and fingers to the user interface: each frame, after the input
/// system has read them and before the event system handles its queue, every press, drag and
/// release becomes a pointer event of the user interface (the mouse is pointer 0, finger n is
/// pointer n + 1), so that buttons and on-screen joysticks answer the mouse and touches.
class UiPointerBridge : public engine::EngineSystem {
 public:
  /// Between the input system (-1000) and the event system (10).
  int priority() const override { return 0; }
  void BeginFrame() override;

 private:
  /// Pointers whose press the user interface has been given and not yet its release.
  std::set<int> pressed_;
};

/// Connects the user interface to the renderer and to the window's pointers in world.
void ConnectUserInterface(engine::World& world);

}  // namespace app
