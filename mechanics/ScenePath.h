#pragma once

#include <string>

#include "platform/core/GameObject.h"

/// An object's place in its scene as a path of names ("/Floor/Layer1/Tile 3"), for the content
/// messages of the floor components.
inline std::string ScenePath(const engine::GameObject* o) {
  std::string path;
  for (; o; o = o->parentObject())
    path = "/" + o->name() + path;
  return path;
}
