#include "app/demo/DemoOrbit.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"

namespace app {

HR_REGISTER_COMPONENT(DemoOrbit, "DemoOrbit")

void DemoOrbit::Update() {
  const float degrees = startAngle + degreesPerSecond * static_cast<float>(engine::Time::time());
  const float a = glm::radians(degrees);
  const engine::Vec3 offset{radius * std::cos(a), 0.0f, radius * std::sin(a)};
  // The way round: the derivative of the offset, turned with the sign of the speed.
  const engine::Vec3 ahead =
      engine::Vec3(-std::sin(a), 0.0f, std::cos(a)) * (degreesPerSecond >= 0.0f ? 1.0f : -1.0f);
  transform()->set_position(center + offset);
  transform()->set_rotation(engine::LookRotation(ahead));
}

}  // namespace app
