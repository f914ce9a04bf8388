/*
 * Searches from the touching collider upwards for a BaseActor and calls its Eliminated, whose flag
 * turns repeated touches into no-ops.
 */
#include "actors/EliminationBoxScript.h"

#include "actors/BaseActor.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

HR_REGISTER_COMPONENT(EliminationBoxScript, "EliminationBoxScript")

void EliminationBoxScript::OnCollisionEnter(const engine::Collision& collision) {
  if (BaseActor* contestant =
          collision.collider()->gameObject()->GetComponentInParent<BaseActor>()) {
    contestant->Eliminated();
  }
}
