#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Texture.h"

namespace engine {

/// A TrueType font, drawn through glyph atlases made on demand: each glyph is rasterised once
/// per pixel size into an alpha-mask page of 512 x 512 (coverage in all four channels, so a
/// renderer may read red or alpha), so text stays crisp at
/// whatever size the canvas scale gives it. Sizes are em sizes in pixels.
class Font : public Object {
 public:
  /// A rasterised glyph: where it lies in its page and how it sits on the baseline.
  struct Glyph {
    const Texture* page = nullptr;
    Vec4 uv{0.0f};
    /// Offset of the bitmap's top left from the pen on the baseline, and its size, in pixels.
    float x = 0, y = 0, w = 0, h = 0;
  };

  Font();
  ~Font() override;
  /// Loads a .ttf file; null with a reason in error if it is not a usable font.
  static std::unique_ptr<Font> Load(const std::filesystem::path& file, std::string& error);

  /// Largest size rasterised; larger text scales these glyphs up.
  static constexpr int kMaxRasterSize = 160;
  static constexpr int kPageSize = 512;

  /// Pixels from the baseline up to the tallest glyphs, and down (negative) below it.
  float Ascent(float size) const;
  float Descent(float size) const;
  /// Baseline to baseline.
  float LineHeight(float size) const;
  /// Pen advance after codepoint, including the kerning towards next (0 for none).
  float Advance(uint32_t codepoint, uint32_t next, float size) const;
  bool HasGlyph(uint32_t codepoint) const;
  /// The glyph of codepoint rasterised at pixelSize (1 ... kMaxRasterSize); null for glyphs
  /// without a bitmap (space) and when the pages are full.
  const Glyph* GetGlyph(uint32_t codepoint, int pixelSize);
  /// Hands newly rasterised glyphs to the page textures (once a frame).
  void Flush();
  int pageCount() const { return static_cast<int>(pages_.size()); }

 private:
  struct Impl;
  struct Page {
    std::unique_ptr<Texture> texture;
    std::vector<uint8_t> rgba;
    int shelfX = 0, shelfY = 0, shelfH = 0;
    bool dirty = false;
  };
  bool Place(int w, int h, Page*& page, int& x, int& y);
  int GlyphIndex(uint32_t codepoint) const;

  std::unique_ptr<Impl> impl_;
  std::vector<Page> pages_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  mutable std::unordered_map<uint32_t, int> glyphIndex_;
  mutable std::unordered_map<uint64_t, int> advances_;
};

}  // namespace engine
