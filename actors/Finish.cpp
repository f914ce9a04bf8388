#include "actors/Finish.h"

#include "actors/BaseActor.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"

HR_REGISTER_COMPONENT(Finish, "Finish")

namespace {
/// Seconds the celebration's particle effect lives.
constexpr float kEffectSeconds = 5.0f;
}  // namespace

void Finish::OnTriggerEnter(engine::Collider& other) {
  BaseActor* contestant = other.gameObject()->GetComponentInParent<BaseActor>();
  if (!contestant || !contestant->TryQualified()) return;
  const engine::ParticleSystem* fx = qualifiedFx.get();
  if (!fx) return;
  engine::ParticleSystem* copy =
      engine::Instantiate(*fx, contestant->transform()->position(), engine::Quat{1, 0, 0, 0});
  copy->Play();
  engine::Destroy(copy, kEffectSeconds);
}
