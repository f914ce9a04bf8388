#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/SceneSource.h"

namespace engine {

/// Scenes from assets/scenes/<Name>.json, in the build order of assets/scenes/build.json
/// ({"scenes": ["Boot", "Home", ...]}). A scene file: {"description": "what it shows",
/// "objects": [objects]} (object format: ObjectBuilder).
class JsonSceneSource final : public SceneSource {
 public:
  /// Reads the build order; a missing or bad build.json is a ContentError.
  explicit JsonSceneSource(std::filesystem::path assetsDir);

  std::vector<std::string> BuildOrder() const override { return buildOrder_; }
  std::vector<std::string> KnownScenes() const override;
  bool Has(const std::string& name) const override;
  std::vector<GameObject*> Build(World& world, const std::string& name) override;

 private:
  std::filesystem::path SceneFile(const std::string& name) const;
  std::filesystem::path assetsDir_;
  std::vector<std::string> buildOrder_;
};

}  // namespace engine
