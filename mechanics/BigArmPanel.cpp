/*
 * Takes a floor panel one way from standing, through an optional warning, to dropped. Warn stamps
 * the time, Update derives the flashing from that stamp, and Drop ends it, removes the colliders
 * and enables the obstacle before a tween lowers the visible part. Awake must run first, as it
 * captures the material the flashing alternates with.
 */
#include "mechanics/BigArmPanel.h"

#include <cmath>

#include "foundation/Helper.h"
#include "mechanics/BigArmFloor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"

HR_REGISTER_COMPONENT(BigArmPanel, "BigArmPanel")

namespace {
constexpr double kFlashPeriod = 0.3;  // seconds of one flash, both colours
constexpr float kSinkDepth = 30.0f;   // metres a dropped panel sinks before it is hidden
constexpr float kSinkTime = 2.0f;
}  // namespace

void BigArmPanel::Awake() {
  floor_ = gameObject()->GetComponentInParent<BigArmFloor>();
  if (engine::Renderer* r = gameObject()->GetComponentInChildren<engine::Renderer>())
    own_ = r->sharedMaterial();
}

IHexLayer* BigArmPanel::walkableLayer() const {
  return floor_.get();
}

void BigArmPanel::Warn() {
  // A repeated call keeps the first time stamp, so the flashing does not restart.
  if (warned_ || dropped_) return;
  warned_ = true;
  warnedAt_ = engine::Time::time();
}

void BigArmPanel::Update() {
  if (!warned_ || dropped_ || !warnMaterial) return;
  engine::Renderer* r = gameObject()->GetComponentInChildren<engine::Renderer>();
  if (!r) return;
  // Counted from the warning: 0.2 s in, the phase is past 0.15 and the own material shows; at 0.35
  // s it has wrapped to 0.05 and warnMaterial is back.
  const double phase = std::fmod(engine::Time::time() - warnedAt_, kFlashPeriod);
  r->set_sharedMaterial(phase < kFlashPeriod / 2 ? warnMaterial.get() : own_.get());
}

void BigArmPanel::Drop() {
  if (dropped_) return;
  dropped_ = true;
  for (engine::Collider* c : gameObject()->GetComponents<engine::Collider>())
    engine::Destroy(c);
  if (auto* obstacle = GetComponent<engine::NavMeshObstacle>()) obstacle->set_enabled(true);
  engine::Renderer* r = gameObject()->GetComponentInChildren<engine::Renderer>();
  if (!r) return;
  if (warnMaterial) r->set_sharedMaterial(warnMaterial.get());
  // What is drawn sinks into the goo; the panel itself stays, keeping the hole cut.
  engine::Transform* shown = r->transform();
  Tavi::Helper::MoveY(shown, shown->position().y - kSinkDepth, kSinkTime, false,
                      [self = engine::Ref<engine::GameObject>(r->gameObject())] {
                        // The sink lasts kSinkTime seconds and the object may be gone by then,
                        // hence the Ref.
                        if (self) self->SetActive(false);
                      });
}
