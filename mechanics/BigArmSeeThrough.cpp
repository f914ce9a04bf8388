/*
 * Each frame Update tests the camera's line to the active mark and, if that is not blocked, to the
 * player's contestant. A blocked line calls Show(true), which records each renderer's material in
 * solid_ and swaps in a transparent copy. Show(false) puts the recorded materials back and empties
 * solid_, while copies_ is kept so that later fades reuse it.
 */
#include "mechanics/BigArmSeeThrough.h"

#include <algorithm>

#include "actors/Player.h"
#include "mechanics/BigArmBall.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

HR_REGISTER_COMPONENT(BigArmSeeThrough, "BigArmSeeThrough")

namespace {
constexpr int kSamples = 48;  // points looked at along a line of sight
/// The contestant's middle, a little above its feet.
constexpr float kChest = 0.8f;

// The root counts as below itself, so a renderer on the mark's own object is left out too.
bool Below(const engine::Transform* t, const engine::Transform* root) {
  for (; t; t = t->parent())
    if (t == root) return true;
  return false;
}
}  // namespace

bool BigArmSeeThrough::Blocks(const engine::Vec3& eye, const engine::Vec3& target) const {
  const engine::Vec3 foot = transform()->position();
  for (int k = 1; k < kSamples; ++k) {
    // The two ends are not sampled; over a 24 m line the samples lie 0.5 m apart, well inside the
    // default reach of 2.4.
    const engine::Vec3 p = glm::mix(eye, target, static_cast<float>(k) / kSamples);
    if (p.y < foot.y + bottom || p.y > foot.y + top) continue;
    if (engine::HorizontalLength(p - foot) < reach) return true;
  }
  return false;
}

void BigArmSeeThrough::Update() {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Vec3 eye = camera->transform()->position();
  bool blocked = false;
  if (mark && mark->gameObject()->activeInHierarchy()) blocked = Blocks(eye, mark->position());
  if (!player_) player_ = engine::FindObjectOfType<Player>();
  if (!blocked && player_ && !player_->isEliminated)
    blocked = Blocks(eye, player_->transform()->position() + engine::kUp * kChest);
  const double now = engine::Time::time();
  if (blocked) lastBlocked_ = now;
  // Solid again only once the view has stayed clear a moment: no flicker as contestants pass.
  if (blocked && !seeThrough_) Show(true);
  // With hold at 0.8, a view last blocked at 10.0 s stays faded until 10.8 s.
  if (!blocked && seeThrough_ && now - lastBlocked_ >= hold) Show(false);
}

void BigArmSeeThrough::Show(bool seeThrough) {
  seeThrough_ = seeThrough;
  if (!seeThrough) {
    for (auto& [renderer, material] : solid_)
      if (renderer && material) renderer->set_sharedMaterial(material.get());
    solid_.clear();
    return;
  }
  for (engine::Renderer* r : Faded()) {
    engine::Material* own = r->sharedMaterial();
    if (!own) continue;
    // Keyed by the own material, so renderers that share one also share its copy; alpha is read
    // only when the copy is made.
    engine::Ref<engine::Material>& copy = copies_[own];
    if (!copy) {
      copy = engine::Material::Create(*own);
      copy->transparent = true;
      copy->color.a = alpha;
    }
    // Show(false) can restore only what is recorded here.
    solid_.emplace_back(engine::Ref<engine::Renderer>(r), engine::Ref<engine::Material>(own));
    r->set_sharedMaterial(copy.get());
  }
}

std::vector<engine::Renderer*> BigArmSeeThrough::Faded() const {
  std::vector<engine::Renderer*> faded;
  if (!parts) return faded;
  for (engine::Renderer* r : parts->gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
    if (mark && Below(r->transform(), mark.get())) continue;
    if (r->gameObject()->GetComponentInParent<BigArmBall>()) continue;
    faded.push_back(r);
  }
  return faded;
}
