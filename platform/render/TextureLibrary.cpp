/*
 * Finds textures by name and owns them. Load answers from its cache, then tries a PNG, then a JSON
 * description of a render target, and throws a ContentError when neither serves. Create puts
 * run-time textures in a separate list that SceneUnloading empties, so its pointers die with the
 * scene while those from Load outlast it.
 */
#include "platform/render/TextureLibrary.h"

#include <filesystem>

#include "platform/core/World.h"
#include "platform/data/ContentError.h"
#include "platform/data/JsonFieldReader.h"
#include "platform/data/JsonFile.h"
#include "platform/render/PngFile.h"

namespace engine {

namespace {

// The lambda runs during static initialisation for its side effect, and the constant only gives it
// a place to run. The registered loader asks for the current world at each call, so a texture
// lands in the world of that moment.
const bool kTextureKind = [] {
  JsonFieldReader::RegisterAssetKind(
      "texture", [](const std::string& name, const std::string& file, const std::string& path) {
        return static_cast<Object*>(
            World::Current().GetSystem<TextureLibrary>().Load(name, file, path));
      });
  return true;
}();

/// The fields of a render texture asset.
struct RenderTextureAsset {
  int width = 256;
  int height = 256;
  template <class V>
  void Reflect(V& v) {
    v("width", width);
    v("height", height);
  }
};

constexpr int kMaxTextureSize = 4096;

}  // namespace

Texture* TextureLibrary::Load(const std::string& name, const std::string& refFile,
                              const std::string& refPath) {
  if (auto it = assets_.find(name); it != assets_.end()) return it->second.get();
  World& world = World::Current();
  const std::filesystem::path dir = world.assetsDir() / "textures";
  const std::filesystem::path png = dir / (name + ".png");
  const std::filesystem::path json = dir / (name + ".json");
  std::unique_ptr<Texture> texture;
  const bool safeName = IsAssetNameInFolder(name);
  // A PNG wins when both files exist. A name that fails the check skips both disk lookups and ends
  // in the same error as a missing file.
  if (safeName && std::filesystem::exists(png)) {
    const std::string file = AssetName(world.assetsDir(), png);
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    std::string error;
    if (!ReadPngFile(png, w, h, rgba, error)) {
      throw ContentError(file, "", "expected a PNG picture (" + error + ")");
    }
    texture = std::make_unique<Texture>();
    texture->SetPixels(w, h, std::move(rgba));
  } else if (safeName && std::filesystem::exists(json)) {
    const std::string file = AssetName(world.assetsDir(), json);
    const nlohmann::json j = ReadJsonFile(json, file);
    RenderTextureAsset asset;
    JsonFieldReader reader(file, "", j);
    reader.Allow("description");
    VisitFields(asset, reader);
    reader.CheckUnknown();
    if (asset.width < 1 || asset.width > kMaxTextureSize) {
      throw ContentError(file, "/width", "expected a whole number of pixels from 1 to 4096");
    }
    if (asset.height < 1 || asset.height > kMaxTextureSize) {
      throw ContentError(file, "/height", "expected a whole number of pixels from 1 to 4096");
    }
    texture = std::make_unique<Texture>(asset.width, asset.height, true);
  } else {
    const std::string expected =
        AssetName(world.assetsDir(), png) + " or " + AssetName(world.assetsDir(), json);
    // Blames the place that asked when it is known; otherwise the expected PNG path stands in.
    throw ContentError(refFile.empty() ? AssetName(world.assetsDir(), png) : refFile, refPath,
                       "no texture '" + name + "' (expected " + expected + ")");
  }
  texture->set_name(name);
  Texture* raw = texture.get();
  // Stored only once complete: an error thrown above leaves no entry, so a later Load reads the
  // file again.
  assets_[name] = std::move(texture);
  return raw;
}

Texture* TextureLibrary::Create(int width, int height, bool renderTarget) {
  auto texture = std::make_unique<Texture>(width, height, renderTarget);
  if (!renderTarget) {
    // The cast makes the whole product a size_t. Every byte is 255, so the blank picture is opaque
    // white; 2 x 2 pixels take 16 bytes.
    texture->SetPixels(width, height,
                       std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 255));
  }
  sceneTextures_.push_back(std::move(texture));
  return sceneTextures_.back().get();
}

void TextureLibrary::SceneUnloading() {
  sceneTextures_.clear();
}

}  // namespace engine
