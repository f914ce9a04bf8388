#include "gacha/LootBoxController.h"

#include <algorithm>

#include "foundation/Int.h"
#include "platform/animation/Tweens.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"

HR_REGISTER_COMPONENT(LootBoxController, "LootBoxController")

namespace {

constexpr const char* kIconTag = "Icon";
constexpr const char* kEffectsTag = "Effects";
constexpr size_t kClosedChest = 1;
constexpr size_t kOpenChest = 2;

std::vector<engine::Ref<engine::GameObject>> DestroyTagged(const char* tag) {
  std::vector<engine::Ref<engine::GameObject>> found;
  for (engine::GameObject* object : engine::World::Current().FindGameObjectsWithTag(tag)) {
    found.emplace_back(object);
    engine::Destroy(object);
  }
  return found;
}

}  // namespace

void LootBoxController::Start() {
  // A chest played in the frame it was switched on has already put up its own model.
  if (!Lootbox) SetupVfx();
}

void LootBoxController::SetupVfx() {
  Lootbox = Place(kClosedChest < IconTemplates.size() ? IconTemplates[kClosedChest] : nullptr);
}

void LootBoxController::Play() {
  if (isOpened) return;
  StartRoutine(PlayFx());
}

void LootBoxController::ClearAll() {
  DesFxObjs = DestroyTagged(kEffectsTag);
  isOpened = false;
  DesIconObjs = DestroyTagged(kIconTag);
  Lootbox = nullptr;
}

void LootBoxController::ResetVfx() {
  // Only the last of several quick rebuilds puts a chest back.
  StopAllRoutines();
  ClearAll();
  StartRoutine(PlayIcon());
}

void LootBoxController::ChangedFx(int i) {
  ResetVfx();
  idEffect = Tavi::Int::clamp(idEffect + i, kMinEffect, kMaxEffect);
}

engine::Routine LootBoxController::PlayFx() {
  isOpened = true;
  idEffect = Tavi::Int::clamp(idEffect, kMinEffect, kMaxEffect);
  // A chest cleared by the last spin has no model left: the closed one comes back to be opened.
  if (!Lootbox) SetupVfx();
  Shake(Lootbox.get());
  SoundCue(Cue::Shake);
  co_await engine::WaitSeconds{kShakeSeconds};

  if (Lootbox) engine::Destroy(Lootbox.get());
  Lootbox = Place(kOpenChest < IconTemplates.size() ? IconTemplates[kOpenChest] : nullptr);
  if (Lootbox) {
    // The lid springs open: the open chest pops up from a little smaller than it is.
    engine::Transform* t = Lootbox->transform();
    const engine::Vec3 size = t->localScale();
    t->set_localScale(size * 0.8f);
    engine::Tweens::Scale(t, size, 0.25f).SetEase(engine::Ease::OutBack);
  }
  SoundCue(Cue::Open);
  co_await engine::WaitSeconds{kBurstSeconds};

  const size_t effect = static_cast<size_t>(idEffect);
  if (effect < EffectTemplates.size()) Place(EffectTemplates[effect]);
  SoundCue(Cue::Burst);
}

engine::Routine LootBoxController::PlayIcon() {
  DesIconObjs = DestroyTagged(kIconTag);
  co_await engine::WaitSeconds{kBurstSeconds};
  SetupVfx();
}

engine::GameObject* LootBoxController::Place(const engine::Ref<engine::GameObject>& templ) {
  if (!templ) return nullptr;
  return engine::Instantiate(*templ, transform()->position(), transform()->rotation());
}

void LootBoxController::Shake(engine::GameObject* chest) {
  if (!chest) return;
  // Rocks about its forward axis, faster and faster, for the whole wait before the lid opens.
  engine::Transform* t = chest->transform();
  const engine::Quat rest = t->localRotation();
  const engine::Quat tilt = rest * engine::QuatFromEuler(engine::Vec3{0.0f, 0.0f, shakeAngle});
  t->set_localRotation(rest * engine::QuatFromEuler(engine::Vec3{0.0f, 0.0f, -shakeAngle}));
  engine::Tweens::LocalRotate(t, tilt, kShakeSeconds / 4.0f)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(4, engine::LoopType::Yoyo);
}

void LootBoxController::SoundCue(Cue cue) {
  if (playCue) playCue(cue);
}

void LootBoxController::ClearAndHide(std::initializer_list<LootBoxController*> chests) {
  for (LootBoxController* chest : chests) {
    if (!chest) continue;
    chest->ClearAll();
    chest->gameObject()->SetActive(false);
  }
}
