/*
 * Ties a contestant to its character model, its rigid body and its finish or elimination state.
 * The model is copied from the configuration once, and the animator is then reached through it.
 * Qualifying and elimination are each reported to the RuleManager behind a flag of their own; with
 * no RuleManager the error is logged and the flag is still set.
 */
#include "actors/BaseActor.h"

#include "actors/Character.h"
#include "flow/GameConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "rules/RuleManager.h"

Character* BaseActor::loadedCharacter() const {
  return loadedCharacter_.get();
}

void BaseActor::set_loadedCharacter(Character* character) {
  loadedCharacter_ = character;
}

Character* BaseActor::LoadCharacter(int characterId) {
  if (loadedCharacter_) return loadedCharacter_.get();
  // Must run before the copy is made, since the copy is itself a Character under this object and
  // would be destroyed too.
  for (Character* leftOver : gameObject()->GetComponentsInChildren<Character>()) {
    engine::Destroy(leftOver->gameObject());
  }
  const GameConfig& config = GameConfig::Require();
  // A negative id also throws: cast to size_t, -1 becomes a huge index.
  Character* model = config.data.characters.at(static_cast<size_t>(characterId)).get();
  Character* copy = engine::Instantiate(*model, transform());
  copy->transform()->set_localRotation(engine::Quat{1.0f, 0.0f, 0.0f, 0.0f});
  copy->transform()->set_localPosition(engine::Vec3{0.0f});
  loadedCharacter_ = copy;
  return copy;
}

bool BaseActor::TryQualified() {
  if (isQualified) return false;
  if (RuleManager* rules = RuleManager::instance.get()) {
    rules->Qualified(this, isPlayer());
  } else {
    engine::Log::Error("TryQualified: no RuleManager in the scene");
  }
  isQualified = true;
  StopBody();
  return true;
}

bool BaseActor::Eliminated() {
  if (isEliminated) return false;
  if (RuleManager* rules = RuleManager::instance.get()) {
    rules->Elimination(this, isPlayer());
  } else {
    engine::Log::Error("Eliminated: no RuleManager in the scene");
  }
  isEliminated = true;
  return true;
}

std::string BaseActor::GetRandomCharacterName() {
  const std::vector<std::string>& names = GameConfig::Require().data.characterNames;
  // With an empty name list, at() throws whatever index is drawn.
  return names.at(static_cast<size_t>(engine::Random::Range(0, static_cast<int>(names.size()))));
}

engine::Rigidbody* BaseActor::body() {
  // Finding nothing leaves _body null, so the next call searches again.
  if (!_body) _body = gameObject()->GetComponentInChildren<engine::Rigidbody>();
  return _body.get();
}

void BaseActor::set_body(engine::Rigidbody* rigidbody) {
  _body = rigidbody;
}

engine::Animator* BaseActor::animator() const {
  Character* model = loadedCharacter_.get();
  return model ? model->animator() : nullptr;
}

void BaseActor::StopBody() {
  if (engine::Rigidbody* rigidbody = body()) rigidbody->set_velocity(engine::Vec3{0.0f});
}
