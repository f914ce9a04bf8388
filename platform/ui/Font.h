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

/// A TrueType font drawn from one signed-distance-field atlas: every glyph is made once, at
/// kFieldSize pixels to the em, into a single kAtlasSize² texture whose alpha holds the distance
/// to the glyph's edge (0.5 on it, rising inwards, kFieldSpread field pixels each way). One
/// glyph serves every size and scale, crisp, and its outline and shadow come from the same
/// field, so the memory of a font never grows with the number or the sizes of the labels.
/// The game's character set is made when the font loads; other characters join the atlas the
/// first time they are drawn, while room lasts. Characters the font lacks come from its
/// fallback faces. Sizes are em sizes in pixels.
class Font : public Object {
 public:
  /// A glyph of the atlas: where it lies and how its field sits on the baseline.
  struct Glyph {
    Vec4 uv{0.0f};
    /// Offset of the field's top left from the pen on the baseline, and its size, in field
    /// pixels (kFieldSize to the em); the field reaches kFieldSpread beyond the outline.
    float x = 0, y = 0, w = 0, h = 0;
  };

  Font();
  ~Font() override;
  /// Loads a .ttf file, with faces whose glyphs stand in for characters it lacks (fallbacks
  /// that cannot be read are skipped with a warning), and makes the atlas of the game's
  /// character set (unless makeCharacters is false: a run that draws nothing makes glyphs only
  /// when asked for one); null with a reason in error if file is not a usable font.
  static std::unique_ptr<Font> Load(const std::filesystem::path& file, std::string& error,
                                    const std::vector<std::filesystem::path>& fallbacks = {},
                                    bool makeCharacters = true);

  static constexpr int kAtlasSize = 1024;
  static constexpr int kFieldSize = 48;
  static constexpr int kFieldSpread = 8;
  /// The characters made when a font loads: printable ASCII, Latin-1 and the punctuation,
  /// signs and arrows the game's texts use.
  static const std::u32string& GameCharacters();

  /// Pixels from the baseline up to the tallest glyphs, and down (negative) below it.
  float Ascent(float size) const;
  float Descent(float size) const;
  /// Baseline to baseline.
  float LineHeight(float size) const;
  /// Pen advance after codepoint, including the kerning towards next (0 for none).
  float Advance(uint32_t codepoint, uint32_t next, float size) const;
  /// The font or one of its fallbacks has a glyph for codepoint.
  bool HasGlyph(uint32_t codepoint) const;
  /// The glyph of codepoint, made now if it is new; null for glyphs without ink (space) and,
  /// for a character no face has, the first face's missing-glyph box. Null also when the
  /// atlas has no room left (logged once).
  const Glyph* GetGlyph(uint32_t codepoint);
  /// The glyph of codepoint is in the atlas already (spaces count as present).
  bool InAtlas(uint32_t codepoint) const;
  /// The atlas texture every glyph of this font is drawn from.
  const Texture* atlas() const { return atlas_.get(); }
  /// Bytes of glyph pixels the font keeps (the atlas), the same from load to end.
  size_t atlasBytes() const { return atlas_->pixels().size(); }
  int glyphCount() const { return static_cast<int>(glyphs_.size()); }
  /// Value of the field that lies on the outline, and how much the field changes per field
  /// pixel (both as a fraction of 1, as a texture read gives them).
  static float FieldEdge();
  static float FieldStep();
  /// Hands newly made glyphs to the atlas texture (once a frame).
  void Flush();

 private:
  struct Face;
  struct Entry {
    Glyph glyph;
    bool inked = false;
  };
  /// The face that draws codepoint and its glyph index there (face 0, index 0: the box).
  std::pair<const Face*, int> Find(uint32_t codepoint) const;
  const Entry* Make(uint32_t codepoint);
  void MakeGameCharacters(const std::filesystem::path& file,
                          const std::vector<std::filesystem::path>& fallbacks);
  bool Place(int w, int h, int& x, int& y);

  std::vector<std::unique_ptr<Face>> faces_;
  /// The one CPU copy of the glyphs: white, the field in alpha.
  std::unique_ptr<Texture> atlas_;
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  bool dirty_ = false;
  bool fullLogged_ = false;
  std::unordered_map<uint32_t, Entry> glyphs_;
  mutable std::unordered_map<uint64_t, float> advances_;
};

}  // namespace engine
