/*
 * Computes the height afresh from game time each frame, so no error builds up and start_ stays the
 * lowest point.
 */
#include "app/demo/DemoBob.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"

namespace app {

HR_REGISTER_COMPONENT(DemoBob, "DemoBob")

void DemoBob::Start() {
  start_ = transform()->localPosition();
}

void DemoBob::Update() {
  const float angle = 6.2831853f * (frequency * static_cast<float>(engine::Time::time()) + phase);
  // Halving the angle gives one bounce per bob, as abs(sin) peaks once per half turn.
  const float lift = bounce ? std::abs(std::sin(angle * 0.5f)) : 0.5f + 0.5f * std::sin(angle);
  transform()->set_localPosition(start_ + engine::Vec3(0.0f, height * lift, 0.0f));
}

}  // namespace app
