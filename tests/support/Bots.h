#pragma once

#include <string>

#include "actors/Enemy.h"
#include "flow/CharacterInfo.h"
#include "platform/core/World.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/navigation/NavMeshAgent.h"

namespace testing_support {

/// A bot made as the spawner makes one: a copy of the game's bot template with model 1, an
/// identity and a behaviour, its agent warped to at.
inline Enemy* SpawnBot(engine::World& world, const engine::Vec3& at, int qualifiedId = 0,
                       EnemyMoveType move = EnemyMoveType::Waypoint,
                       EnemyPhysicType physic = EnemyPhysicType::NoPhysics, bool zDepend = false,
                       const std::string& name = "Pickles") {
  engine::GameObject* prefab =
      world.GetSystem<engine::PrefabLibrary>().Template("Enemy", "tests", "/");
  Enemy* bot = engine::Instantiate(*prefab->GetComponent<Enemy>());
  bot->LoadCharacter(1);
  bot->LoadInfo(qualifiedId, CharacterInfo(1, name, qualifiedId % 20));
  bot->LoadBehaviour(move, physic, zDepend);
  bot->GetComponent<engine::NavMeshAgent>()->Warp(at);
  return bot;
}

}  // namespace testing_support
