/*
 * Turns a contestant's entry into the ball's trigger into a flat push away from the ball plus a
 * lift, then takes its control away.
 */
#include "mechanics/BigArmBall.h"

#include "actors/BaseActor.h"
#include "mechanics/Contestants.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

HR_REGISTER_COMPONENT(BigArmBall, "BigArmBall")

void BigArmBall::OnTriggerEnter(engine::Collider& other) {
  BaseActor* contestant = ContestantOf(other.gameObject());
  if (!contestant || contestant->isEliminated) return;
  engine::Vec3 away = contestant->transform()->position() - transform()->position();
  // Height is dropped before normalizing, so the flat push keeps its full strength: an offset of
  // (3, 8, 4) becomes (0.6, 0, 0.8).
  away.y = 0.0f;
  // Straight under the ball: any way out will do, the same one every time.
  away = glm::length(away) > 1e-3f ? glm::normalize(away) : engine::Vec3{0.0f, 0.0f, 1.0f};
  if (engine::Rigidbody* body = contestant->body()) {
    body->AddForce(away * push + engine::kUp * lift, engine::ForceMode::VelocityChange);
  }
  contestant->DeactiveControl();
}
