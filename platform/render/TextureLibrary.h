#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/render/Texture.h"

namespace engine {

/// The world's pictures: assets from assets/textures, either <Name>.png (pixels) or
/// <Name>.json (a render texture: {"width": 256, "height": 256}), loaded once and kept for the
/// world's life; and textures made at run time, which belong to the loaded scene and are freed
/// when the next scene loads.
class TextureLibrary : public EngineSystem {
 public:
  /// The texture asset of this name, loaded on first use. refFile and refPath name the place
  /// that asked, for the message when there is no such asset; bad content is a ContentError.
  Texture* Load(const std::string& name, const std::string& refFile = "",
                const std::string& refPath = "");
  /// A new texture (blank pixels, or a render target) of width x height pixels, owned by the
  /// loaded scene.
  Texture* Create(int width, int height, bool renderTarget);

  void SceneUnloading() override;

 private:
  std::map<std::string, std::unique_ptr<Texture>> assets_;
  std::vector<std::unique_ptr<Texture>> sceneTextures_;
};

}  // namespace engine
