/*
 * Pushes a contestant once per new contact, going from the touched object to its ICharacter, then
 * to the loaded character model, and from there up to the rigid body.
 */
#include "mechanics/Slide.h"

#include "actors/Character.h"
#include "actors/ICharacter.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

HR_REGISTER_COMPONENT(Slide, "Slide")

void Slide::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject();
  ICharacter* contestant = other ? other->GetComponentInParent<ICharacter>() : nullptr;
  if (!contestant) return;
  Character* model = contestant->loadedCharacter();
  // Until a character model is loaded there is nothing to start the body search from.
  if (!model) return;
  if (engine::Rigidbody* body = model->gameObject()->GetComponentInParent<engine::Rigidbody>()) {
    body->AddForce(force, engine::ForceMode::Force);
  }
}
