#include "mechanics/BigArmMark.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"

HR_REGISTER_COMPONENT(BigArmMark, "BigArmMark")

void BigArmMark::OnEnable() {
  engine::Vec3 at = transform()->localPosition();
  at.x = 0.0f;
  at.z = engine::Random::Range(nearDistance, farDistance);
  transform()->set_localPosition(at);
}
