#pragma once

#include <string>
#include <vector>

namespace engine {

class World;
class GameObject;

/// Where scenes come from: the build order and a builder that creates a scene's objects.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  /// Scene names in build order; the first is the boot scene.
  virtual std::vector<std::string> BuildOrder() const = 0;
  /// Every scene that can be loaded by name (the build order plus any other scene file).
  virtual std::vector<std::string> KnownScenes() const = 0;
  virtual bool Has(const std::string& name) const = 0;
  /// Creates the scene's objects in world, unborn, and returns their roots; the world brings
  /// them to life. Throws ContentError for bad content.
  virtual std::vector<GameObject*> Build(World& world, const std::string& name) = 0;
};

}  // namespace engine
