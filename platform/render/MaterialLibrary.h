#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/render/Material.h"

namespace engine {

/// The world's materials: assets from assets/materials/<Name>.json, loaded once and kept for the
/// world's life (shared by every renderer that names them), and materials made at run time,
/// which belong to the loaded scene and are freed when the next scene loads.
class MaterialLibrary : public EngineSystem {
 public:
  /// The material asset of this name, loaded on first use. refFile and refPath name the place
  /// that asked, for the message when there is no such file; bad content is a ContentError.
  Material* Load(const std::string& name, const std::string& refFile = "",
                 const std::string& refPath = "");
  /// The material asset of this name, or null if there is no such file.
  Material* Find(const std::string& name);
  /// A new material like source, owned by the loaded scene.
  Material* Create(const Material& source);
  /// The white "Standard" material of renderers that have none.
  Material* defaultMaterial();

  void SceneUnloading() override;

 private:
  std::map<std::string, std::unique_ptr<Material>> assets_;
  std::vector<std::unique_ptr<Material>> sceneMaterials_;
  std::unique_ptr<Material> default_;
};

}  // namespace engine
