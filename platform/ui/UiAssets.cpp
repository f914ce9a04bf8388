/*
 * Loads pictures and fonts on first request and caches them by path, so later requests return the
 * same object. Static initialisers register a loader per asset type, which passes references found
 * in data to the current world's UiAssets. A sprite is built on the cached texture of the same
 * path. The maps own what they hand out and callers get plain pointers. A failed load is not
 * cached and is tried again on the next request, but the search for the default font runs once.
 */
#include "platform/ui/UiAssets.h"

#include <stb/stb_image.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/AssetLoaders.h"
#include "platform/data/ContentError.h"
#include "platform/data/JsonFile.h"
#include "platform/ui/UiSystem.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

template <class T>
using LoadCall = T* (UiAssets::*)(const std::string&, std::string&);

// Runs one of the load methods and turns its null result into an exception that names the file and
// JSON path of the reference.
template <class T>
Object* LoadAsset(LoadCall<T> call, const char* what, const std::string& path,
                  const std::string& file, const std::string& jsonPath) {
  std::string error;
  T* asset = (World::Current().GetSystem<UiAssets>().*call)(path, error);
  if (!asset) {
    throw ContentError(file, jsonPath,
                       std::string("cannot read the ") + what + " '" + path + "': " + error);
  }
  return asset;
}

// These constants exist for their initialisers, which register the loaders before any data is
// read.
const bool kTextureLoader = AssetLoaders::Add(
    typeid(Texture), [](const std::string& p, const std::string& f, const std::string& j) {
      return LoadAsset<Texture>(&UiAssets::LoadTexture, "picture", p, f, j);
    });
const bool kSpriteLoader = AssetLoaders::Add(
    typeid(Sprite), [](const std::string& p, const std::string& f, const std::string& j) {
      return LoadAsset<Sprite>(&UiAssets::LoadSprite, "picture", p, f, j);
    });
const bool kFontLoader = AssetLoaders::Add(
    typeid(Font), [](const std::string& p, const std::string& f, const std::string& j) {
      return LoadAsset<Font>(&UiAssets::LoadFont, "font", p, f, j);
    });

const char* const kSystemFontDir = "/usr/share/fonts/truetype";
const char* const kFallbackFont = "DejaVuSans-Bold.ttf";

/// A font the system provides, by file name (the setup installs the game's two families);
/// empty if there is none.
fs::path SystemFont(const std::string& leaf) {
  std::error_code ec;
  // With the error_code forms, a missing font directory ends the search with an empty path instead
  // of throwing.
  for (fs::recursive_directory_iterator it(kSystemFontDir, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (it->path().filename() == leaf) return it->path();
  }
  return {};
}

}  // namespace

Texture* UiAssets::LoadTexture(const std::string& path, std::string& error) {
  // A cached texture comes back as it was first loaded: turning keepsPixels on later does not
  // decode it.
  if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();
  const fs::path full = World::Current().assetsDir() / path;
  if (!IsAssetNameInFolder(path)) {
    error = "expected a file inside the assets directory";
    return nullptr;
  }
  if (!fs::is_regular_file(full)) {
    error = "no such file";
    return nullptr;
  }
  // Without pixels, the header alone gives the size.
  const std::string file = full.string();
  int w = 0, h = 0, channels = 0;
  // Asking for 4 channels gives 4 bytes a pixel whatever the file holds, so a 2 by 3 picture takes
  // 24 bytes.
  unsigned char* pixels = keepsPixels_ ? stbi_load(file.c_str(), &w, &h, &channels, 4) : nullptr;
  if (keepsPixels_ ? !pixels : !stbi_info(file.c_str(), &w, &h, &channels)) {
    error = stbi_failure_reason() ? stbi_failure_reason() : "not a picture";
    return nullptr;
  }
  auto texture = std::make_unique<Texture>(w, h);
  texture->set_name(path);
  if (pixels) {
    // The vector copies the pixels, so stb's buffer can be freed right after. Widening w first
    // keeps the product out of int range limits.
    texture->SetPixels(w, h, std::vector<uint8_t>(pixels, pixels + static_cast<size_t>(w) * h * 4));
    stbi_image_free(pixels);
  }
  return (textures_[path] = std::move(texture)).get();
}

Sprite* UiAssets::LoadSprite(const std::string& path, std::string& error) {
  if (auto it = sprites_.find(path); it != sprites_.end()) return it->second.get();
  Texture* texture = LoadTexture(path, error);
  if (!texture) return nullptr;
  auto sprite = std::make_unique<Sprite>(texture);
  sprite->set_name(path);
  return (sprites_[path] = std::move(sprite)).get();
}

Font* UiAssets::LoadFont(const std::string& path, std::string& error) {
  if (auto it = fonts_.find(path); it != fonts_.end()) return it->second.get();
  if (!IsAssetNameInFolder(path)) {
    error = "expected a file inside the assets directory";
    return nullptr;
  }
  fs::path full = World::Current().assetsDir() / path;
  // Only the last part of the path is looked up in the system: "fonts/DejaVuSans-Bold.ttf" is
  // searched for as "DejaVuSans-Bold.ttf".
  if (!fs::is_regular_file(full)) full = SystemFont(fs::path(path).filename().string());
  if (full.empty()) {
    error = "no such file in the assets or among the system's fonts";
    return nullptr;
  }
  // Characters a font lacks are drawn from a wide sans face rather than as empty boxes.
  std::vector<fs::path> fallbacks;
  const fs::path wide = SystemFont(kFallbackFont);
  // The wide face is not made a fallback of itself.
  if (!wide.empty() && full.filename() != kFallbackFont) fallbacks.push_back(wide);
  // A world that draws no interface makes no glyph fields it will never show.
  const UiSystem* ui = World::Current().FindSystem<UiSystem>();
  auto font = Font::Load(full, error, fallbacks, !ui || ui->drawing());
  if (!font) return nullptr;
  font->set_name(path);
  return (fonts_[path] = std::move(font)).get();
}

Font* UiAssets::DefaultFont() {
  // The flag is set before the search, so a failure is remembered too and later calls return null
  // without logging again.
  if (defaultSearched_) return defaultFont_;
  defaultSearched_ = true;
  for (const char* candidate : {"fonts/Comfortaa-Bold.ttf", "fonts/DejaVuSans-Bold.ttf"}) {
    std::string error;
    if ((defaultFont_ = LoadFont(candidate, error))) return defaultFont_;
  }
  Log::Error(
      "ui: no font found (fonts/Comfortaa-Bold.ttf or DejaVuSans-Bold.ttf): labels stay empty");
  return nullptr;
}

Sprite* UiAssets::MakeSprite(Texture* texture, Vec4 rect) {
  // Every call adds a new sprite, even for the same texture and rectangle. Holding them by
  // unique_ptr keeps earlier pointers valid as the vector grows.
  madeSprites_.push_back(std::make_unique<Sprite>(texture, rect));
  if (texture) madeSprites_.back()->set_name(texture->name());
  return madeSprites_.back().get();
}

void UiAssets::FlushFonts() {
  for (auto& [path, font] : fonts_)
    font->Flush();
}

}  // namespace engine
