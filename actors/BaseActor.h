#pragma once

#include <string>

#include "actors/ICharacter.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine
class Character;

/// The common base of every contestant, the player's and each bot: owns the contestant's
/// physics body, the character model placed under it, and the two flags that make qualifying
/// and being eliminated happen at most once per level. Both report to the level's RuleManager.
class BaseActor : public engine::Component, public ICharacter {
 public:
  Character* loadedCharacter() const override;
  void set_loadedCharacter(Character* character) override;

  /// The contestant's rigid body: the first on the actor's object or its active descendants,
  /// found on first use and kept.
  engine::Rigidbody* body();
  void set_body(engine::Rigidbody* rigidbody);
  /// The animator of the loaded model; null before a model is loaded.
  engine::Animator* animator() const;

  /// The player's actor answers true; bots answer false.
  virtual bool isPlayer() const { return true; }

  /// Knock-down hook of obstacles and knock-out zones; nothing here.
  virtual void DeactiveControl() {}

  /// The model of character id characterId copied from the configuration's characters as a
  /// child at local zero with no rotation, after destroying any model left in the template.
  /// A model already loaded is returned unchanged and the id ignored. An id outside the list
  /// throws std::out_of_range.
  Character* LoadCharacter(int characterId) override;

  /// Reports the finish to the RuleManager (first call only; true then, false afterwards) and
  /// stops the body.
  bool TryQualified();
  /// Reports the elimination to the RuleManager (first call only; true then, false afterwards).
  bool Eliminated();

  /// The character id bots use: always 1, the second template.
  static int GetRandomCharacterId() { return 1; }
  /// A uniformly drawn entry of the configuration's bot names.
  static std::string GetRandomCharacterName();

  /// Set once TryQualified has reported; never cleared.
  bool isQualified = false;
  /// Set once Eliminated has reported; never cleared.
  bool isEliminated = false;

 protected:
  engine::Ref<Character> loadedCharacter_;
  engine::Ref<engine::Rigidbody> _body;

 private:
  /// Sets the body's velocity to zero.
  void StopBody();
};
