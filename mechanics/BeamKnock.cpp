/*
 * On contact, throws a contestant outward from this object's position, onward with the turn and
 * upward, then takes their control; other colliders are ignored.
 */
#include "mechanics/BeamKnock.h"

#include "actors/BaseActor.h"
#include "mechanics/Contestants.h"
#include "mechanics/Rotating.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

HR_REGISTER_COMPONENT(BeamKnock, "BeamKnock")

void BeamKnock::OnCollisionEnter(const engine::Collision& collision) {
  BaseActor* contestant = ContestantOf(collision.collider()->gameObject());
  if (!contestant) return;
  engine::Vec3 away = contestant->transform()->position() - transform()->position();
  away.y = 0.0f;
  // Directly above or below the centre no horizontal direction is left, and normalizing a zero
  // vector would give NaN.
  if (glm::length(away) < 1e-3f) away = {0.0f, 0.0f, 1.0f};
  away = glm::normalize(away);
  // The beam turns about up: positive speeds carry a point from +x towards -z.
  const Rotating* rotating = GetComponent<Rotating>();
  const float turn = rotating && rotating->speed < 0.0f ? -1.0f : 1.0f;
  // With away = +x and turn = 1 this yields -z; a negative speed flips it to +z.
  const engine::Vec3 onward = glm::cross(engine::kUp, away) * turn;
  if (engine::Rigidbody* body = contestant->body()) {
    body->AddForce(away * outward + onward * along + engine::kUp * up,
                   engine::ForceMode::VelocityChange);
  }
  contestant->DeactiveControl();
}
