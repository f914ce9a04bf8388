#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/render/Texture.h"
#include "platform/ui/Font.h"
#include "platform/ui/Sprite.h"

namespace engine {

/// The pictures and fonts of the user interface, loaded once per world from files below the
/// assets directory. Data names them as {"asset": "pictures/coin.png"} (a Sprite or a
/// Texture field) and {"asset": "fonts/Comfortaa-Bold.ttf"} (a Font field).
class UiAssets : public EngineSystem {
 public:
  /// The texture of a PNG file, or null with a reason in error.
  Texture* LoadTexture(const std::string& path, std::string& error);
  /// A sprite covering the whole PNG file.
  Sprite* LoadSprite(const std::string& path, std::string& error);
  /// A .ttf font; looked up below the assets directory, then among the system's fonts
  /// (/usr/share/fonts/truetype/*/) by file name.
  Font* LoadFont(const std::string& path, std::string& error);
  /// The font labels use when they name none: the game's rounded bold font (bundled as
  /// fonts/Comfortaa-Bold.ttf), else DejaVu Sans Bold; null (logged once) if neither exists.
  Font* DefaultFont();
  /// A sprite over a rectangle of a texture (pixels from the top left; zero size: all of it),
  /// kept as long as the world.
  Sprite* MakeSprite(Texture* texture, Vec4 rect = Vec4{0.0f});
  /// Hands new glyphs of every font to their textures (after the frame's text is drawn).
  void FlushFonts();

  /// Whether pictures keep their pixels (the default). A world that never draws keeps only
  /// their sizes, which layout reads: the file's header is checked, its pixels not decoded.
  bool keepsPixels() const { return keepsPixels_; }
  void set_keepsPixels(bool keep) { keepsPixels_ = keep; }

 private:
  std::map<std::string, std::unique_ptr<Texture>> textures_;
  std::map<std::string, std::unique_ptr<Sprite>> sprites_;
  std::map<std::string, std::unique_ptr<Font>> fonts_;
  std::vector<std::unique_ptr<Sprite>> madeSprites_;
  Font* defaultFont_ = nullptr;
  bool defaultSearched_ = false;
  bool keepsPixels_ = true;
};

}  // namespace engine
