/*
 * Dresses a contestant's model and lets it ride moving platforms. At start the model looks for an
 * Enemy above it and takes skin and hat from that bot's info; without one it keeps its look.
 * LoadSkin fills smr, which RandomColor relies on, so recolouring before it changes nothing.
 * Collisions attach the contestant to a platform and detach it again.
 */
#include "actors/Character.h"

#include "actors/Enemy.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "shop/ItemEquipt.h"
#include "shop/ShopDataBase.h"

HR_REGISTER_COMPONENT(Character, "Character")

void Character::Start() {
  Enemy* bot = gameObject()->GetComponentInParent<Enemy>();
  if (!bot) return;
  LoadSkin(bot->info);
  LoadHat(bot->info.hatId);
}

engine::Animator* Character::animator() {
  if (!_animator) _animator = gameObject()->GetComponentInChildren<engine::Animator>();
  return _animator.get();
}

engine::CapsuleCollider* Character::Col() {
  if (!_Col) _Col = gameObject()->GetComponentInChildren<engine::CapsuleCollider>();
  return _Col.get();
}

void Character::LoadSkin(const CharacterInfo& info) {
  smr.clear();
  for (SkinnedMeshRenderer* part : gameObject()->GetComponentsInChildren<SkinnedMeshRenderer>()) {
    smr.emplace_back(part);
  }
  for (size_t i = 0; i < smr.size(); ++i) {
    // With three parts and two colours, parts 0 and 1 are already coloured when i = 2 throws.
    smr[i]->material()->color = info.colors.at(i);
  }
}

int Character::SkinPartCount() const {
  const engine::GameObject* root = gameObject();
  int count = 0;
  for (SkinnedMeshRenderer* part : root->GetComponentsInChildren<SkinnedMeshRenderer>(true)) {
    bool active = true;
    // The walk up ends at this model's root, so an inactive object above the root does not lower
    // the count.
    for (const engine::GameObject* g = part->gameObject(); g && active; g = g->parentObject()) {
      active = g->activeSelf();
      if (g == root) break;
    }
    if (active) ++count;
  }
  return count;
}

void Character::LoadHat(int id) {
  if (!hatContainer) return;
  engine::GameObject* mount = hatContainer->gameObject();
  for (ItemEquipt* hat : mount->GetComponentsInChildren<ItemEquipt>(true)) {
    // A hat component on the mount itself is spared, because the new hat is placed under that
    // object.
    if (hat->gameObject() != mount) engine::Destroy(hat->gameObject());
  }
  if (id == -1) return;
  ItemEquipt* worn = ShopDataBase::GetItemEquip(id);
  engine::Instantiate(*worn->gameObject(), hatContainer.get());
}

void Character::RandomColor() {
  for (const engine::Ref<SkinnedMeshRenderer>& part : smr) {
    if (part) part->material()->color = CharacterInfo::RandomColor();
  }
}

engine::Transform* Character::Rider() {
  engine::CapsuleCollider* collider = Col();
  // A model without a collider, or whose collider has no body, rides by its own transform.
  engine::Rigidbody* rigidbody = collider ? collider->attachedRigidbody() : nullptr;
  return rigidbody ? rigidbody->transform() : transform();
}

namespace {

/// The platform touched, if the touching collider or its body's object is tagged
/// "MovingPlatform".
engine::Transform* MovingPlatform(const engine::Collision& collision) {
  engine::Collider* collider = collision.collider();
  if (collider && collider->CompareTag("MovingPlatform")) return collider->transform();
  engine::GameObject* other = collision.gameObject();
  if (other && other->CompareTag("MovingPlatform")) return other->transform();
  return nullptr;
}

}  // namespace

void Character::OnCollisionEnter(const engine::Collision& collision) {
  engine::Transform* platform = MovingPlatform(collision);
  if (!platform) return;
  engine::Log::Info("on Moving Platform");
  Rider()->SetParent(platform, true);
}

void Character::OnCollisionExit(const engine::Collision& collision) {
  engine::Transform* platform = MovingPlatform(collision);
  if (!platform) return;
  engine::Transform* rider = Rider();
  // Touching platform B before leaving A makes B the parent; the late exit from A then finds a
  // different parent and leaves the ride on B intact.
  if (rider->parent() == platform) rider->SetParent(nullptr, true);
}
