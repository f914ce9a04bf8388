/*
 * Turns a broken level into a ContentError that names the scene file, the object and the problem.
 */
#include "actors/LevelError.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/data/ContentError.h"

std::string ObjectPath(const engine::GameObject* object) {
  std::string path;
  // Climbs from the object to its root, prepending names: "/Left", "/Bridges/Left",
  // "/Course/Bridges/Left". A null object gives an empty path.
  for (const engine::GameObject* o = object; o; o = o->parentObject())
    path = "/" + o->name() + path;
  return path;
}

void ThrowLevelError(const engine::Component* where, const std::string& problem) {
  const engine::World* world = engine::World::TryCurrent();
  const std::string scene = world ? world->activeSceneName() : std::string();
  throw engine::ContentError("scenes/" + scene + ".json",
                             ObjectPath(where ? where->gameObject() : nullptr),
                             std::string(where ? where->TypeName() : "level") + ": " + problem);
}
