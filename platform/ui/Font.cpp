#include "platform/ui/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace engine {

struct Font::Impl {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
  float perEm = 0.0f;  // pixels per font unit at size 1
  float Scale(float size) const { return size * perEm; }
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "no such file";
    return nullptr;
  }
  auto font = std::make_unique<Font>();
  Impl& impl = *font->impl_;
  impl.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const int offset = impl.data.size() > 12 ? stbtt_GetFontOffsetForIndex(impl.data.data(), 0) : -1;
  if (offset < 0 || !stbtt_InitFont(&impl.info, impl.data.data(), offset)) {
    error = "not a TrueType font";
    return nullptr;
  }
  stbtt_GetFontVMetrics(&impl.info, &impl.ascent, &impl.descent, &impl.lineGap);
  impl.perEm = stbtt_ScaleForMappingEmToPixels(&impl.info, 1.0f);
  return font;
}

float Font::Ascent(float size) const {
  return impl_->ascent * impl_->Scale(size);
}
float Font::Descent(float size) const {
  return impl_->descent * impl_->Scale(size);
}
float Font::LineHeight(float size) const {
  return (impl_->ascent - impl_->descent + impl_->lineGap) * impl_->Scale(size);
}

int Font::GlyphIndex(uint32_t codepoint) const {
  auto it = glyphIndex_.find(codepoint);
  if (it != glyphIndex_.end()) return it->second;
  const int index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
  glyphIndex_[codepoint] = index;
  return index;
}

bool Font::HasGlyph(uint32_t codepoint) const {
  return GlyphIndex(codepoint) != 0;
}

float Font::Advance(uint32_t codepoint, uint32_t next, float size) const {
  // Kerning lookups are slow in the font tables: each pair is read once, in font units.
  const uint64_t key = (static_cast<uint64_t>(codepoint) << 32) | next;
  auto it = advances_.find(key);
  if (it == advances_.end()) {
    const int g = GlyphIndex(codepoint);
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, g, &advance, &bearing);
    if (next) advance += stbtt_GetGlyphKernAdvance(&impl_->info, g, GlyphIndex(next));
    it = advances_.emplace(key, advance).first;
  }
  return static_cast<float>(it->second) * impl_->Scale(size);
}

const Font::Glyph* Font::GetGlyph(uint32_t codepoint, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, kMaxRasterSize);
  const int g = GlyphIndex(codepoint);
  const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | static_cast<uint32_t>(g);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) {
    return it->second.page ? &it->second : nullptr;
  }
  Glyph& glyph = glyphs_[key];
  const float scale = impl_->Scale(static_cast<float>(pixelSize));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&impl_->info, g, scale, scale, &x0, &y0, &x1, &y1);
  const int w = x1 - x0, h = y1 - y0;
  Page* page = nullptr;
  int px = 0, py = 0;
  if (w <= 0 || h <= 0 || !Place(w, h, page, px, py)) return nullptr;
  std::vector<uint8_t> coverage(static_cast<size_t>(w) * h);
  stbtt_MakeGlyphBitmap(&impl_->info, coverage.data(), w, h, w, scale, scale, g);
  for (int row = 0; row < h; ++row) {
    uint8_t* out = page->rgba.data() + (static_cast<size_t>(py + row) * kPageSize + px) * 4;
    for (int col = 0; col < w; ++col)
      std::fill_n(out + col * 4, 4, coverage[static_cast<size_t>(row) * w + col]);
  }
  page->dirty = true;
  const float n = static_cast<float>(kPageSize);
  glyph.page = page->texture.get();
  glyph.uv = {px / n, py / n, (px + w) / n, (py + h) / n};
  glyph.x = static_cast<float>(x0);
  glyph.y = static_cast<float>(y0);
  glyph.w = static_cast<float>(w);
  glyph.h = static_cast<float>(h);
  return &glyph;
}

bool Font::Place(int w, int h, Page*& page, int& x, int& y) {
  constexpr int kGap = 1;  // keeps neighbours out of a glyph's filtered edge
  if (w + kGap > kPageSize || h + kGap > kPageSize) return false;
  auto fits = [&](Page& p) {
    if (p.shelfX + w + kGap > kPageSize) {  // next shelf
      p.shelfY += p.shelfH;
      p.shelfX = 0;
      p.shelfH = 0;
    }
    if (p.shelfY + h + kGap > kPageSize) return false;
    x = p.shelfX + kGap;
    y = p.shelfY + kGap;
    p.shelfX += w + kGap;
    p.shelfH = std::max(p.shelfH, h + kGap);
    page = &p;
    return true;
  };
  if (!pages_.empty() && fits(pages_.back())) return true;
  if (pages_.size() >= 32) return false;  // 32 pages of 512² hold thousands of glyphs
  Page fresh;
  fresh.texture = std::make_unique<Texture>(kPageSize, kPageSize);
  fresh.texture->set_name(name() + " glyphs " + std::to_string(pages_.size()));
  fresh.rgba.assign(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
  pages_.push_back(std::move(fresh));
  return fits(pages_.back());
}

void Font::Flush() {
  for (Page& page : pages_) {
    if (!page.dirty) continue;
    page.texture->SetPixels(kPageSize, kPageSize, page.rgba);
    page.dirty = false;
  }
}

}  // namespace engine
