#include "mechanics/CarScript.h"

#include <cmath>

#include "actors/BaseActor.h"
#include "mechanics/Contestants.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "pools/PoolUtils.h"

HR_REGISTER_COMPONENT(CarScript, "CarScript")

namespace {
constexpr float kDefaultHalfLength = 2.0f;

engine::Vec3 Level(engine::Vec3 v) {
  v.y = 0.0f;
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : engine::Vec3{0.0f};
}
}  // namespace

bool CarScript::PastLaneEnd() const {
  const float x = transform()->position().x;
  return movingLeft ? x < destroyObjectx : x > destroyObjectx;
}

float CarScript::HalfLength() const {
  // From the box itself, not its bounds: a car just out of the pool is not yet posed in the
  // physics world.
  const engine::BoxCollider* box = GetComponent<engine::BoxCollider>();
  if (!box) return kDefaultHalfLength;
  return 0.5f * box->size().z * std::abs(transform()->lossyScale().z);
}

void CarScript::Update() {
  engine::Transform* t = transform();
  t->set_position(t->position() + t->forward() * (speed * engine::Time::deltaTime()));
  if (PastLaneEnd()) Tavi::PoolUtils::DespawnOrDestroy(t, 0.0f);
}

void CarScript::OnCollisionEnter(const engine::Collision& collision) {
  BaseActor* contestant = ContestantOf(collision.collider()->gameObject());
  if (!contestant || contestant->isQualified || contestant->isEliminated) return;
  contestant->DeactiveControl();
  // Along the car's way and out of its lane, to the side the contestant stood on.
  const engine::Vec3 along = Level(transform()->forward());
  engine::Vec3 side = Level(transform()->right());
  if (glm::dot(contestant->transform()->position() - transform()->position(), side) < 0.0f)
    side = -side;
  if (engine::Rigidbody* body = contestant->body()) {
    body->AddForce(along * knockForce + side * (0.5f * knockForce) + engine::kUp * knockLift,
                   engine::ForceMode::Impulse);
  }
}
