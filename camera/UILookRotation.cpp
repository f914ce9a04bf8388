#include "camera/UILookRotation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Canvas.h"

HR_REGISTER_COMPONENT(UILookRotation, "UILookRotation")

void UILookRotation::Start() {
  c = gameObject()->GetComponentInParent<engine::Canvas>();
  euler = engine::QuatFromEuler(look);
}

void UILookRotation::LateUpdate() {
  // Below the canvas this object lies flat in it; on the canvas's own object, resetting the
  // local rotation would undo the world rotation just set, so only the canvas turns.
  engine::Canvas* canvas = c.get();
  if (!canvas || canvas->gameObject() != gameObject()) {
    transform()->set_localRotation(engine::Quat{1.0f, 0.0f, 0.0f, 0.0f});
  }
  if (canvas) canvas->transform()->set_rotation(euler);
}
