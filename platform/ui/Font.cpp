#include "platform/ui/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/core/Log.h"

namespace engine {

namespace {

/// The field's value on the outline (of 255) and its rise per field pixel inwards: the spread
/// maps onto the whole byte, so a glyph's outline and shadow may reach kFieldSpread pixels out.
constexpr int kOnEdge = 128;
constexpr float kStep = static_cast<float>(kOnEdge) / Font::kFieldSpread;
/// Empty texels between glyphs keep a neighbour out of a glyph's filtered edge.
constexpr int kGap = 1;
/// Where the missing-glyph box is kept (no character has this code).
constexpr uint32_t kMissing = 0xFFFFFFFFu;

}  // namespace

struct Font::Face {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
  float perEm = 0.0f;  // pixels per font unit at size 1
  float Scale(float size) const { return size * perEm; }

  bool Open(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      error = "no such file";
      return false;
    }
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const int offset = data.size() > 12 ? stbtt_GetFontOffsetForIndex(data.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) {
      error = "not a TrueType font";
      return false;
    }
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    perEm = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    return true;
  }
};

const std::u32string& Font::GameCharacters() {
  static const std::u32string chars = [] {
    std::u32string s;
    for (char32_t c = 0x20; c <= 0x7E; ++c)
      s += c;
    for (char32_t c = 0xA0; c <= 0xFF; ++c)
      s += c;
    s += U"\u2013\u2014\u2018\u2019\u201C\u201D\u2022\u2026\u20AC\u2122\u2212\uFFFD";
    s += U"\u2190\u2191\u2192\u2193\u25B2\u25BC\u2605\u2713\u2665\u266A";
    return s;
  }();
  return chars;
}

Font::Font() = default;
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, std::string& error,
                                 const std::vector<std::filesystem::path>& fallbacks,
                                 bool makeCharacters) {
  auto font = std::make_unique<Font>();
  font->faces_.push_back(std::make_unique<Face>());
  if (!font->faces_.back()->Open(file, error)) return nullptr;
  for (const auto& other : fallbacks) {
    auto face = std::make_unique<Face>();
    std::string why;
    if (face->Open(other, why)) {
      font->faces_.push_back(std::move(face));
    } else {
      Log::Warningf("ui: fallback font {} skipped: {}", other.string(), why);
    }
  }
  std::vector<uint8_t> clear(static_cast<size_t>(kAtlasSize) * kAtlasSize * 4, 255);
  for (size_t i = 3; i < clear.size(); i += 4)
    clear[i] = 0;
  font->atlas_ = std::make_unique<Texture>();
  font->atlas_->SetPixels(kAtlasSize, kAtlasSize, std::move(clear));
  font->atlas_->set_whiteWithAlpha(true);
  if (makeCharacters) font->MakeGameCharacters(file, fallbacks);
  return font;
}

void Font::MakeGameCharacters(const std::filesystem::path& file,
                              const std::vector<std::filesystem::path>& fallbacks) {
  // Making the fields of the game's characters takes a noticeable fraction of a second; every
  // world of the process (tests load many) starts from the same first atlas.
  // Kept as the field alone (a quarter of the atlas's bytes): the colour is white throughout.
  struct Made {
    std::vector<uint8_t> field;
    std::unordered_map<uint32_t, Entry> glyphs;
    int shelfX, shelfY, shelfH;
  };
  static std::map<std::string, Made> made;
  std::string key = file.string();
  for (const auto& f : fallbacks) {
    key.push_back('|');
    key.append(f.native());
  }
  std::vector<uint8_t>& pixels = atlas_->editablePixels();
  if (auto it = made.find(key); it != made.end()) {
    const std::vector<uint8_t>& field = it->second.field;
    for (size_t i = 0; i < field.size(); ++i)
      pixels[i * 4 + 3] = field[i];
    glyphs_ = it->second.glyphs;
    shelfX_ = it->second.shelfX;
    shelfY_ = it->second.shelfY;
    shelfH_ = it->second.shelfH;
    dirty_ = true;
    return;
  }
  for (char32_t c : GameCharacters())
    Make(c);
  std::vector<uint8_t> field(pixels.size() / 4);
  for (size_t i = 0; i < field.size(); ++i)
    field[i] = pixels[i * 4 + 3];
  made[key] = Made{std::move(field), glyphs_, shelfX_, shelfY_, shelfH_};
}

float Font::Ascent(float size) const {
  return faces_.front()->ascent * faces_.front()->Scale(size);
}
float Font::Descent(float size) const {
  return faces_.front()->descent * faces_.front()->Scale(size);
}
float Font::LineHeight(float size) const {
  const Face& f = *faces_.front();
  return (f.ascent - f.descent + f.lineGap) * f.Scale(size);
}

float Font::FieldEdge() {
  return kOnEdge / 255.0f;
}
float Font::FieldStep() {
  return kStep / 255.0f;
}

std::pair<const Font::Face*, int> Font::Find(uint32_t codepoint) const {
  for (const auto& face : faces_) {
    const int index = stbtt_FindGlyphIndex(&face->info, static_cast<int>(codepoint));
    if (index != 0) return {face.get(), index};
  }
  return {faces_.front().get(), 0};
}

bool Font::HasGlyph(uint32_t codepoint) const {
  return Find(codepoint).second != 0;
}

float Font::Advance(uint32_t codepoint, uint32_t next, float size) const {
  // Kerning lookups are slow in the font tables: each pair is read once, at size 1.
  const uint64_t key = (static_cast<uint64_t>(codepoint) << 32) | next;
  auto it = advances_.find(key);
  if (it == advances_.end()) {
    const auto [face, g] = Find(codepoint);
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face->info, g, &advance, &bearing);
    if (next) {
      const auto [nextFace, ng] = Find(next);
      if (nextFace == face) advance += stbtt_GetGlyphKernAdvance(&face->info, g, ng);
    }
    it = advances_.emplace(key, static_cast<float>(advance) * face->perEm).first;
  }
  return it->second * size;
}

bool Font::InAtlas(uint32_t codepoint) const {
  auto it = glyphs_.find(codepoint);
  return it != glyphs_.end() && (it->second.inked || Find(codepoint).second != 0);
}

const Font::Glyph* Font::GetGlyph(uint32_t codepoint) {
  auto it = glyphs_.find(codepoint);
  const Entry* e = it != glyphs_.end() ? &it->second : Make(codepoint);
  return e && e->inked ? &e->glyph : nullptr;
}

const Font::Entry* Font::Make(uint32_t codepoint) {
  const auto [face, g] = Find(codepoint);
  if (g == 0 && codepoint != kMissing) {
    // Every character no face has shares the one missing-glyph box.
    auto it = glyphs_.find(kMissing);
    const Entry* box = it != glyphs_.end() ? &it->second : Make(kMissing);
    if (!box) return nullptr;
    return &(glyphs_[codepoint] = *box);
  }
  const float scale = face->Scale(static_cast<float>(kFieldSize));
  int w = 0, h = 0, x0 = 0, y0 = 0;
  unsigned char* field =
      stbtt_GetGlyphSDF(&face->info, scale, g, kFieldSpread, kOnEdge, kStep, &w, &h, &x0, &y0);
  if (!field) return &(glyphs_[codepoint] = Entry{});  // no ink: a space
  int px = 0, py = 0;
  if (!Place(w, h, px, py)) {
    stbtt_FreeSDF(field, nullptr);
    if (!fullLogged_) {
      fullLogged_ = true;
      Log::Warningf(
          "ui: the glyph atlas of {} is full: U+{:04X} and later new characters are "
          "not drawn",
          name(), codepoint);
    }
    return nullptr;  // not remembered: the caller learns of it every time, nothing is lost
  }
  for (int row = 0; row < h; ++row) {
    uint8_t* out =
        atlas_->editablePixels().data() + (static_cast<size_t>(py + row) * kAtlasSize + px) * 4;
    for (int col = 0; col < w; ++col) {
      // White with the field in alpha: a plain texture read gives the distance.
      out[col * 4 + 0] = out[col * 4 + 1] = out[col * 4 + 2] = 255;
      out[col * 4 + 3] = field[static_cast<size_t>(row) * w + col];
    }
  }
  stbtt_FreeSDF(field, nullptr);
  dirty_ = true;
  Entry& e = glyphs_[codepoint];
  const float n = static_cast<float>(kAtlasSize);
  e.inked = true;
  e.glyph.uv = {px / n, py / n, (px + w) / n, (py + h) / n};
  e.glyph.x = static_cast<float>(x0);
  e.glyph.y = static_cast<float>(y0);
  e.glyph.w = static_cast<float>(w);
  e.glyph.h = static_cast<float>(h);
  return &e;
}

bool Font::Place(int w, int h, int& x, int& y) {
  if (w + kGap > kAtlasSize || h + kGap > kAtlasSize) return false;
  if (shelfX_ + w + kGap > kAtlasSize) {  // next shelf
    shelfY_ += shelfH_;
    shelfX_ = 0;
    shelfH_ = 0;
  }
  if (shelfY_ + h + kGap > kAtlasSize) return false;
  x = shelfX_ + kGap;
  y = shelfY_ + kGap;
  shelfX_ += w + kGap;
  shelfH_ = std::max(shelfH_, h + kGap);
  return true;
}

void Font::Flush() {
  if (!dirty_) return;
  if (atlas_->name().empty()) atlas_->set_name(name() + " atlas");
  atlas_->PixelsChanged();
  dirty_ = false;
}

}  // namespace engine
