/*
 * Qualifies a contestant whose collider enters the trigger and plays a temporary copy of the
 * effect at its position.
 */
#include "actors/Finish.h"

#include "actors/BaseActor.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "pools/PoolUtils.h"

HR_REGISTER_COMPONENT(Finish, "Finish")

namespace {
/// Seconds the celebration's particle effect lives.
constexpr float kEffectSeconds = 5.0f;
}  // namespace

void Finish::OnTriggerEnter(engine::Collider& other) {
  BaseActor* contestant = other.gameObject()->GetComponentInParent<BaseActor>();
  // Stopping on a refused qualification keeps the effect from playing for it.
  if (!contestant || !contestant->TryQualified()) return;
  const engine::ParticleSystem* fx = qualifiedFx.get();
  if (!fx) return;
  engine::Transform* copy = Tavi::PoolUtils::SpawnOrCopy(
      *fx->gameObject(), contestant->transform()->position(), engine::Quat{1, 0, 0, 0});
  if (auto* burst = copy->GetComponent<engine::ParticleSystem>()) burst->Play();
  // The copy is given back only after the delay, so the burst has 5 seconds to play.
  Tavi::PoolUtils::DespawnOrDestroy(copy, kEffectSeconds);
}
