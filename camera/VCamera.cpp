/*
 * Save measures the offset from where the viewpoint stands, so it must be positioned beforehand;
 * each late update then restores that offset and aims again.
 */
#include "camera/VCamera.h"

#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"

HR_REGISTER_COMPONENT(VCamera, "VCamera")

void VCamera::Save(engine::Transform* followed, const engine::Vec3& look) {
  target = followed;
  lookOffset = look;
  if (followed) offset = followed->position() - transform()->position();
}

void VCamera::LateUpdate() {
  if (!target) return;
  const engine::Vec3 followed = target->position();
  transform()->set_position(followed - offset);
  transform()->LookAt(followed + lookOffset, engine::kUp);
}
