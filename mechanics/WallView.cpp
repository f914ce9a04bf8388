/*
 * Counts up frame time and, once per interval, draws one sphere and at most one line, each lasting
 * until about the next look.
 */
#include "mechanics/WallView.h"

#include "foundation/GizmosSimulator.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Physics.h"

HR_REGISTER_COMPONENT(WallView, "WallView")

void WallView::Update() {
  t += engine::Time::deltaTime();
  if (t < updateRate) return;
  // The excess is dropped: at 0.1 s and frames of 0.06 s, looks come 0.12 s apart.
  t = 0.0f;
  const engine::Vec3 from = transform()->position();
  const engine::Color blue{0.0f, 0.0f, 1.0f, 1.0f};
  auto* gizmos = Tavi::GizmosSimulator::instance();
  gizmos->DrawWireSphere(from, 1.0f, blue, updateRate);
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(from, engine::kForward, &hit)) {
    gizmos->DrawLine(from, hit.point, blue, updateRate);
  }
}
