/*
 * Shot resets the body, fixes the direction and schedules the despawn; until Shot has run, or
 * without a Rigidbody, Update applies nothing.
 */
#include "mechanics/Bullet.h"

#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "pools/PoolUtils.h"

HR_REGISTER_COMPONENT(Bullet, "Bullet")

void Bullet::Shot(float speed) {
  speedMult = speed;
  body_ = GetComponent<engine::Rigidbody>();
  direction_ = transform()->forward();
  isShooting = true;
  if (body_) {  // a ball back from the pool starts still
    body_->set_velocity(engine::Vec3{0, 0, 0});
    body_->set_angularVelocity(engine::Vec3{0, 0, 0});
  }
  Tavi::PoolUtils::DespawnOrDestroy(transform(), destroyDelay);
}

void Bullet::Update() {
  if (!isShooting || !body_) return;
  // speedMult scales only the forward part: at 2 with force 1000, the push is 2000 ahead and 1000
  // down.
  body_->AddForce(direction_ * force * speedMult - engine::kUp * force, engine::ForceMode::Force);
  body_->AddTorque(engine::Vec3{1.0f} * 360.0f * torque, engine::ForceMode::Force);
}
