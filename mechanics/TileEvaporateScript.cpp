/*
 * Runs a tile from first touch to removal. A touch either calls Dispose directly or, while there
 * is a rule manager but no running level, sets scheduleDispose and leaves the call to the layer or
 * to GiveWayOnceRunning. Dispose takes the tile off the layer's list, starts the movement and
 * colour tweens and schedules SetDisable, which finishes the job. isDisposed makes the sequence
 * run once; scheduleDispose and hasCollided make OnCollisionEnter ignore further touches.
 */
#include "mechanics/TileEvaporateScript.h"

#include "foundation/Delegate.h"
#include "mechanics/hexLayerScript.h"
#include "platform/animation/Tweens.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "rules/RuleManager.h"

HR_REGISTER_COMPONENT(TileEvaporateScript, "TileEvaporateScript")

namespace {

// The give-way sequence, in scaled seconds and metres.
constexpr float kDipDepth = 0.035f;
// Both moves are relative, so after -0.035 and +0.04 the tile ends 0.005 m above where it started.
constexpr float kRiseHeight = 0.04f;
constexpr float kStepTime = 0.25f;
// Twice kStepTime, so the tile vanishes just as the rise and the colour change end; change the two
// together.
constexpr float kVanishTime = 0.5f;

}  // namespace

void TileEvaporateScript::Awake() {
  rendererRef_ = GetComponent<engine::Renderer>();
  hexLayer_ = gameObject()->GetComponentInParent<hexLayerScript>();
  SetObstacleEnabled(false);
}

IHexLayer* TileEvaporateScript::walkableLayer() const {
  return hexLayer();
}

bool TileEvaporateScript::LevelRunning() {
  const RuleManager* rules = RuleManager::instance.get();
  return rules && rules->isGameStarted() && !rules->isGameFinished();
}

engine::Routine TileEvaporateScript::GiveWayOnceRunning() {
  co_await engine::WaitUntil([] { return LevelRunning(); });
  // The flag is tested again because Dispose, if called from elsewhere during the wait, clears it.
  if (scheduleDispose) Dispose();
}

void TileEvaporateScript::OnCollisionEnter(const engine::Collision& /*collision*/) {
  if (scheduleDispose || hasCollided) return;
  // A floor with no level controller around (a demo, a test bench) gives way at once.
  if (RuleManager::instance && !LevelRunning()) {
    scheduleDispose = true;
    // Thousands of tiles wait for the start: their layer watches for it, not each tile every
    // frame.
    if (hexLayerScript* layer = hexLayer()) {
      layer->KeepForTheStart();
    } else {
      StartRoutine(GiveWayOnceRunning());
    }
    return;
  }
  Dispose();
}

void TileEvaporateScript::SetMaterial(engine::Material* mat) {
  if (engine::Renderer* r = _renderer()) r->set_sharedMaterial(mat);
}

void TileEvaporateScript::Dispose() {
  if (isDisposed) return;
  hexLayerScript* layer = hexLayer();
  if (layer) layer->RemoveTile(this);
  scheduleDispose = false;
  isDisposed = true;

  engine::Transform* t = transform();
  engine::Tweens::LocalMoveY(t, -kDipDepth, kStepTime).SetRelative();
  // The rise starts a quarter-second later, when the tile may be gone, hence a Ref and not the raw
  // pointer.
  Tavi::Delegate::ScheduleScaled(this, kStepTime, [t = engine::Ref<engine::Transform>(t)] {
    if (t) engine::Tweens::LocalMoveY(t.get(), kRiseHeight, kStepTime).SetRelative();
  });
  if (engine::Renderer* r = _renderer()) {
    // The tween changes the material obtained from material(), not the one SetMaterial shares
    // among tiles, which would whiten all of them.
    engine::Ref<engine::Material> own(r->material());
    engine::Tweens::ColorTo(
        own.get(), [own] { return own ? own->color : engine::Color{}; },
        [own](const engine::Color& c) {
          if (own) own->color = c;
        },
        engine::Color{1.0f, 1.0f, 1.0f, 1.0f}, kStepTime)
        .SetDelay(kStepTime);
  }
  hasCollided = true;

  // The layer holds the timer, so the tile vanishes on time whatever happens to its own
  // routines meanwhile.
  engine::Component* timerOwner = layer ? static_cast<engine::Component*>(layer) : this;
  Tavi::Delegate::ScheduleScaled(timerOwner, kVanishTime,
                                 [self = engine::Ref<TileEvaporateScript>(this)] {
                                   if (self) self->SetDisable();
                                 });
}

void TileEvaporateScript::SetDisable() {
  if (engine::Renderer* r = _renderer()) r->set_enabled(false);
  // The obstacle comes on only now, so until this moment bots can still path over the moving tile.
  SetObstacleEnabled(true);
  for (engine::Collider* c : gameObject()->GetComponents<engine::Collider>())
    engine::Destroy(c);
}

void TileEvaporateScript::SetObstacleEnabled(bool enabled) {
  if (auto* obstacle = GetComponent<engine::NavMeshObstacle>()) obstacle->set_enabled(enabled);
}
