/*
 * Compares each pointer's state with the set of ids already reported as down, and queues the
 * matching down, move or up event. ConnectUserInterface must run once per world, since its
 * GetSystem call is what brings the bridge in.
 */
#include "app/UiPointerBridge.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"

namespace app {

namespace {

int UiPointerId(const engine::Pointer& p) {
  return p.id == engine::Pointer::kMouse ? 0 : p.id + 1;
}

}  // namespace

void UiPointerBridge::BeginFrame() {
  engine::EventSystem& events = engine::World::Current().GetSystem<engine::EventSystem>();
  for (const engine::Pointer& p : engine::Input::pointers()) {
    const int id = UiPointerId(p);
    const bool known = pressed_.count(id) > 0;
    // A pointer found down but not yet known counts as a press too, so one already held when the
    // bridge starts is not lost.
    if (p.pressedThisFrame || (p.down && !known)) {
      events.PointerDown(p.position, id);
      pressed_.insert(id);
    } else if (known && p.down && (p.delta.x != 0.0f || p.delta.y != 0.0f)) {
      events.PointerMove(p.position, id);
    }
    if (known && (p.releasedThisFrame || !p.down)) {
      events.PointerUp(p.position, id);
      pressed_.erase(id);
    }
  }
}

void ConnectUserInterface(engine::World& world) {
  world.GetSystem<engine::UiSystem>().SetOutput(&world.GetSystem<engine::RenderSystem>().overlay());
  world.GetSystem<UiPointerBridge>();
}

}  // namespace app
