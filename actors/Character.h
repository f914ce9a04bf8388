#pragma once

#include <vector>

#include "actors/SkinnedMeshRenderer.h"
#include "flow/CharacterInfo.h"
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/CapsuleCollider.h"

/// The visual model of a contestant: the root of every character template, holding the
/// coloured parts, the animator, the capsule collider and the hat mount.
class Character : public engine::Component {
  HR_COMPONENT(Character)

  /// Added to the model's local position by the screens that show the player's figure.
  engine::Vec3 homeSelectOffset{0.0f};
  /// The coloured parts, in hierarchy order; filled by LoadSkin, empty until then.
  std::vector<engine::Ref<SkinnedMeshRenderer>> smr;
  /// Where the worn hat is placed.
  engine::Ref<engine::Transform> hatContainer;

  template <class V>
  void Reflect(V& v) {
    v("homeSelectOffset", homeSelectOffset);
    v("hatContainer", hatContainer);
  }

  /// The model's animator (the first on the model or below it, found once); null if it has none.
  engine::Animator* animator();

  /// The model's capsule collider (the first on the model or below it, found once); null if it
  /// has none.
  engine::CapsuleCollider* Col();

  /// Colours the model as a bot's identity says: collects the coloured parts into smr and gives
  /// part i colour i of info.colors on the part's own material. A model with more parts than
  /// colours throws std::out_of_range.
  void LoadSkin(const CharacterInfo& info);
  /// How many colours LoadSkin needs for a copy of this model: its parts that are active
  /// together with every object up to the model's root.
  int SkinPartCount() const;
  /// Replaces the hat: removes every hat under hatContainer, then (unless id is -1) copies the
  /// worn model of catalogue item id under it, keeping the template's local pose. An id outside
  /// the catalogue throws std::out_of_range.
  void LoadHat(int id);
  /// Gives every part in smr a fresh random colour on its own material.
  void RandomColor();

  /// A bot's model colours itself and puts on its hat before its first frame.
  void Start() override;
  /// Touching a platform tagged "MovingPlatform": the contestant rides it.
  void OnCollisionEnter(const engine::Collision& collision) override;
  /// Leaving that platform: the contestant stops riding it.
  void OnCollisionExit(const engine::Collision& collision) override;

 private:
  /// The transform that rides a platform: the one that carries the contestant's body (so that
  /// model, collider and body move together), or the model's own without a body.
  engine::Transform* Rider();

  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::CapsuleCollider> _Col;
};
