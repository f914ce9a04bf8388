/*
 * Turns its object a step per update and, on contact, pushes the other object's rigidbody along
 * the line to this object's position.
 */
#include "mechanics/spinnerScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

HR_REGISTER_COMPONENT(spinnerScript, "spinnerScript")

void spinnerScript::Update() {
  transform()->Rotate({xAngle, yAngle, zAngle}, true);
}

void spinnerScript::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject();
  engine::Log::Info(other->tag() + " hit " + gameObject()->name());
  engine::Rigidbody* body = other->GetComponent<engine::Rigidbody>();
  if (!body) return;
  const engine::Vec3 towardsPivot = transform()->position() - other->transform()->position();
  // Normalizing a zero-length vector would feed NaN into the force, so within 1e-6 of the pivot
  // (1e-12 squared) no push is given.
  if (glm::dot(towardsPivot, towardsPivot) < 1e-12f) return;
  body->AddForce(glm::normalize(towardsPivot) * magnitude, engine::ForceMode::Force);
}
