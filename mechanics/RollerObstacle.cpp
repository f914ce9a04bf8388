#include "mechanics/RollerObstacle.h"

#include "mechanics/Contestants.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "pools/PoolUtils.h"

HR_REGISTER_COMPONENT(RollerObstacle, "RollerObstacle")

namespace {
constexpr float kLifetime = 10.0f;
}

void RollerObstacle::Start() {
  if (auto* sphere = GetComponent<engine::SphereCollider>()) {
    radius = sphere->radius();
  } else if (auto* capsule = GetComponent<engine::CapsuleCollider>()) {
    radius = capsule->radius();
  }
}

void RollerObstacle::OnEnable() {
  fresh_ = true;
  if (auto* body = GetComponent<engine::Rigidbody>()) {
    body->set_velocity(engine::Vec3{0.0f});
    body->set_angularVelocity(engine::Vec3{0.0f});
  }
}

void RollerObstacle::Update() {
  // Not in OnEnable: the pool's spare copies are enabled once when they are made, and a copy
  // the pool adds is not yet marked as spawned while it comes to life.
  if (!fresh_) return;
  fresh_ = false;
  Tavi::PoolUtils::DespawnOrDestroy(transform(), kLifetime);
}

void RollerObstacle::OnCollisionEnter(const engine::Collision& collision) {
  const engine::GameObject* other = collision.collider()->gameObject();
  if (!ContestantOf(other)) return;
  auto* body = other->GetComponentInParent<engine::Rigidbody>();
  if (!body) return;
  body->AddExplosionForce(force, transform()->position(), 2.0f * radius, 0.0f,
                          engine::ForceMode::Force);
}
