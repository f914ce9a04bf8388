#pragma once

// A temporary assets directory for render tests: real files (scenes, materials, textures) and
// a headless world that loads them.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/World.h"

namespace rendertest {

class RenderTestAssets {
 public:
  RenderTestAssets();
  ~RenderTestAssets();
  RenderTestAssets(const RenderTestAssets&) = delete;
  RenderTestAssets& operator=(const RenderTestAssets&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  /// Writes text to a file below the assets directory (folders are made as needed).
  void Write(const std::string& relativePath, const std::string& text);
  /// Writes a scene file and adds it to the build order.
  void WriteScene(const std::string& name, const std::string& objectsJson);
  /// A headless world on these assets with the scenes of this directory (made on first use).
  engine::World& world();
  /// Loads a scene into world() now.
  void Load(const std::string& scene);

 private:
  std::filesystem::path dir_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace rendertest
