#include "mechanics/RollerObstacle.h"

#include "mechanics/Contestants.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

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
  engine::Destroy(gameObject(), kLifetime);
}

void RollerObstacle::OnCollisionEnter(const engine::Collision& collision) {
  const engine::GameObject* other = collision.collider()->gameObject();
  if (!ContestantOf(other)) return;
  auto* body = other->GetComponentInParent<engine::Rigidbody>();
  if (!body) return;
  body->AddExplosionForce(force, transform()->position(), 2.0f * radius, 0.0f,
                          engine::ForceMode::Force);
}
