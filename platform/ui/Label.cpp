/*
 * Turns a string into positioned glyph rectangles and a caret bar. Parse splits the text into
 * coloured code points, Wrap breaks those into lines at a given size, and DrawText places and
 * draws them. The plain, shape, outline and shadow passes go through DrawText and differ in
 * offset, colour, growth and softness. The preferred sizes and FitSize also use Wrap, so measuring
 * and drawing break lines by the same rules. The caret is an index into Parse's glyphs, so colour
 * tags that were read do not count towards it.
 */
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/UiAssets.h"

namespace engine {

HR_REGISTER_COMPONENT(Label, "Label")

namespace {

// As a width this keeps the overflow test in Wrap false, so lines end at newlines alone.
constexpr float kNoLimit = std::numeric_limits<float>::infinity();

/// Decodes one UTF-8 sequence at i (advancing i); malformed bytes give U+FFFD.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) {
    ++i;
    return c;
  }
  const int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  // A stray continuation byte or a sequence cut off by the end of the text uses up one byte, so
  // decoding resumes at the next one.
  if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. For C3 A9
  // this gives 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
  uint32_t cp = c & (0x3Fu >> extra);
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3Fu);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name, as colour tags write them.
bool ParseTagColor(std::string_view v, Color& out) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  struct Named {
    const char* name;
    Color color;
  };
  static const Named kNames[] = {
      {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}},
      {"lime", {0, 1, 0, 1}},
      {"blue", {0, 0, 1, 1}},
      {"white", {1, 1, 1, 1}},
      {"black", {0, 0, 0, 1}},
      {"yellow", {1, 0.92f, 0.016f, 1}},
      {"cyan", {0, 1, 1, 1}},
      {"magenta", {1, 0, 1, 1}},
      {"orange", {1, 0.65f, 0, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}},
  };
  for (const Named& n : kNames) {
    if (v == n.name) {
      out = n.color;
      return true;
    }
  }
  if (v.empty() || v[0] != '#') return false;
  v.remove_prefix(1);
  std::vector<int> d;
  for (char c : v) {
    const int h = HexDigit(c);
    if (h < 0) return false;
    d.push_back(h);
  }
  auto channel = [&](size_t i, bool shortForm) {
    // A single digit stands for itself doubled, and 17 does that: 8 * 17 = 136 = 0x88.
    return shortForm ? d[i] * 17 / 255.0f : (d[2 * i] * 16 + d[2 * i + 1]) / 255.0f;
  };
  if (d.size() == 3 || d.size() == 4) {
    out = {channel(0, true), channel(1, true), channel(2, true),
           d.size() == 4 ? channel(3, true) : 1};
    return true;
  }
  if (d.size() == 6 || d.size() == 8) {
    out = {channel(0, false), channel(1, false), channel(2, false),
           d.size() == 8 ? channel(3, false) : 1};
    return true;
  }
  return false;
}

// Relies on the enum running row by row in threes: LowerCenter is 7, so 7 % 3 = 1 gives 0.5 here
// and 7 / 3 = 2 gives 1 in VerticalFactor.
float HorizontalFactor(Label::Alignment a) {
  return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
float VerticalFactor(Label::Alignment a) {
  return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

}  // namespace

Label::Label() {
  raycastTarget = false;
}

std::vector<Label::Glyph> Label::Parse(const std::string& text, bool rich, Color base) {
  std::vector<Glyph> out;
  std::vector<Color> colors{base};
  std::string_view s = text;
  size_t i = 0;
  while (i < s.size()) {
    if (rich && s[i] == '<') {
      // The size test keeps the base colour on the stack, so colors.back() stays valid; an
      // unmatched closing tag falls through and shows as text.
      if (s.compare(i, 8, "</color>") == 0 && colors.size() > 1) {
        colors.pop_back();
        i += 8;
        continue;
      }
      if (s.compare(i, 7, "<color=") == 0) {
        const size_t close = s.find('>', i);
        Color c;
        // An unclosed tag or an unknown colour also falls through, and its '<' becomes an ordinary
        // glyph.
        if (close != std::string_view::npos && ParseTagColor(s.substr(i + 7, close - i - 7), c)) {
          colors.push_back(c);
          i = close + 1;
          continue;
        }
      }
    }
    out.push_back({NextCodepoint(s, i), colors.back()});
  }
  return out;
}

Font* Label::activeFont() const {
  if (Font* f = font.get()) return f;
  return gameObject()->world()->GetSystem<UiAssets>().DefaultFont();
}

// Breaks greedily, keeping in x the running width of the current line. Finished lines are measured
// again, because trailing spaces are dropped and the last glyph no longer has a follower to pass
// to Advance.
std::vector<Label::Line> Label::Wrap(const std::vector<Glyph>& g, Font& f, float px,
                                     float maxWidth) const {
  const int n = static_cast<int>(g.size());
  auto advance = [&](int i, int end) {
    return f.Advance(g[i].codepoint, i + 1 < end ? g[i + 1].codepoint : 0, px);
  };
  auto measure = [&](int begin, int end) {
    while (end > begin && g[end - 1].codepoint == ' ')
      --end;  // trailing spaces do not count
    float w = 0;
    for (int i = begin; i < end; ++i)
      w += advance(i, end);
    return w;
  };
  std::vector<Line> lines;
  int begin = 0;
  float x = 0;
  int lastSpace = -1;
  for (int i = 0; i < n; ++i) {
    if (g[i].codepoint == '\n') {
      lines.push_back({begin, i, measure(begin, i)});
      begin = i + 1;
      x = 0;
      lastSpace = -1;
      continue;
    }
    if (g[i].codepoint == ' ') lastSpace = i;
    const float a = advance(i, n);
    // The i > begin test puts at least one glyph on a line, however narrow the box. A space does
    // not start a new line, so it may hang past the edge.
    if (x + a > maxWidth && i > begin && g[i].codepoint != ' ') {
      // With unit-wide glyphs and maxWidth 5, "ab cdef" overflows at 'e' and is cut at the space
      // into "ab" and "cdef". Without a usable space the word splits before glyph i.
      const int cut = lastSpace > begin ? lastSpace : i;
      lines.push_back({begin, cut, measure(begin, cut)});
      begin = lastSpace > begin ? lastSpace + 1 : i;
      lastSpace = -1;
      x = 0;
      // The glyphs after the space have already been passed, so their width is carried over to the
      // new line.
      for (int k = begin; k < i; ++k)
        x += advance(k, n);
    }
    x += a;
  }
  // Added even when empty, so callers can subtract 1 from the line count and an empty text still
  // has a line for the caret.
  lines.push_back({begin, n, measure(begin, n)});
  return lines;
}

float Label::FitSize(const std::vector<Glyph>& g, Font& f, Vec2 box) const {
  // Sizes in canvas units; the text is measured at one pixel per unit.
  auto fits = [&](float size) {
    const auto lines = Wrap(g, f, size, wrap ? box.x : kNoLimit);
    const float h = f.LineHeight(size) * lineSpacing * static_cast<float>(lines.size() - 1) +
                    f.Ascent(size) - f.Descent(size);
    if (h > box.y) return false;
    return std::all_of(lines.begin(), lines.end(), [&](const Line& l) { return l.width <= box.x; });
  };
  // lo is not tested: if the smallest size does not fit either, it is still returned and the text
  // overflows.
  float lo = std::max(1.0f, std::min(minFontSize, fontSize)), hi = fontSize;
  if (fits(hi)) return hi;
  // Halves the range, keeping hi as a size that failed. From 10 to 40, with sizes up to 20
  // fitting, lo ends at 19.84 and 19 is returned.
  for (int step = 0; step < 12 && hi - lo > 0.5f; ++step) {
    const float mid = (lo + hi) * 0.5f;
    (fits(mid) ? lo : hi) = mid;
  }
  return std::floor(lo);
}

float Label::preferredWidth() const {
  Font* f = activeFont();
  if (!f) return 0.0f;
  MeasuredWidth& m = measured_;
  // Colour and line spacing are left out of the key because they do not affect width. A new cache
  // has a null font, so it cannot match.
  if (m.font == f && m.fontSize == fontSize && m.richText == richText && m.text == text) {
    return m.width;
  }
  const auto g = Parse(text, richText, color);
  float widest = 0;
  for (const Line& l : Wrap(g, *f, fontSize, kNoLimit))
    widest = std::max(widest, l.width);
  m = MeasuredWidth{text, f, fontSize, richText, widest};
  return widest;
}

float Label::preferredHeight() const {
  Font* f = activeFont();
  const auto* rt = rectTransform();
  if (!f || !rt) return 0.0f;
  const auto lines =
      Wrap(Parse(text, richText, color), *f, fontSize, wrap ? rt->size().x : kNoLimit);
  // Descent is subtracted, so it counts as negative below the baseline: 3 lines of height 50 with
  // ascent 40 and descent -10 give 150. This uses fontSize even when bestFit would shrink the
  // text.
  return f->LineHeight(fontSize) * lineSpacing * static_cast<float>(lines.size() - 1) +
         f->Ascent(fontSize) - f->Descent(fontSize);
}

void Label::Draw(UiDrawContext& ctx, const ScreenRect& rect) {
  DrawText(ctx, rect, {0, 0}, nullptr, 0.0f, 1.0f);
}

void Label::DrawShape(UiDrawContext& ctx, const ScreenRect& rect, Vec2 offset, Color c) {
  DrawText(ctx, rect, offset, &c, 0.0f, 1.0f);
}

void Label::DrawOutline(UiDrawContext& ctx, const ScreenRect& rect, const Outline& outline) {
  // One copy of the text, grown by the outline's thickness out of the same distance field.
  const Vec2 d = glm::abs(outline.effectDistance) * ctx.scale;
  // DrawText uses a given colour as it is, so the label's fade has to be multiplied in here.
  const Color c = outline.effectColor * Color{1, 1, 1, tint().a * color.a};
  DrawText(ctx, rect, {0, 0}, &c, std::max(d.x, d.y), 1.0f);
}

void Label::DrawShadow(UiDrawContext& ctx, const ScreenRect& rect, const Shadow& shadow) {
  // effectDistance has y up and the screen y down: (2, -2) moves the shadow right and down.
  const Vec2 offset{shadow.effectDistance.x * ctx.scale, -shadow.effectDistance.y * ctx.scale};
  const Color c = shadow.effectColor * Color{1, 1, 1, tint().a * color.a};
  const float soft = std::max(1.0f, shadow.softness * ctx.scale);
  DrawText(ctx, rect, offset, &c, soft * 0.5f, soft);
}

void Label::DrawText(UiDrawContext& ctx, const ScreenRect& rect, Vec2 offset, const Color* only,
                     float dilate, float softness) {
  Font* f = activeFont();
  if (!f || ctx.scale <= 0.0f) return;
  const auto g = Parse(text, richText, color);
  // An empty text goes on when a caret is set, so an empty input field can still show it.
  if (g.empty() && caret_ < 0) return;
  float size = fontSize;
  if (bestFit) size = FitSize(g, *f, {rect.w / ctx.scale, rect.h / ctx.scale});
  const float px = size * ctx.scale;
  // Screen pixels per field pixel: every size draws the same glyphs, scaled.
  const float q = px / static_cast<float>(Font::kFieldSize);
  // A field reaches kFieldSpread pixels beyond the outline: growth and fade stay inside it.
  const float reach = (static_cast<float>(Font::kFieldSpread) - 0.5f) * q;
  // Uses the requested softness, before the next line cuts it: with reach 6 and softness 4, a
  // growth of 10 becomes 4, and 4 + 2 just meets the reach.
  dilate = std::min(dilate, std::max(0.0f, reach - softness * 0.5f));
  softness = std::min(softness, std::max(1.0f, reach));
  const float fieldScale = q / Font::FieldStep();
  const auto lines = Wrap(g, *f, px, wrap ? rect.w : kNoLimit);
  const float lineH = f->LineHeight(px) * lineSpacing;
  const float ascent = f->Ascent(px), descent = f->Descent(px);
  const float blockH = lineH * static_cast<float>(lines.size() - 1) + ascent - descent;
  const float top = rect.y + (rect.h - blockH) * VerticalFactor(alignment);
  const Color tintNow = tint() * Color{1, 1, 1, color.a};
  // Shown for the first half of each second, and left out of the passes with a fixed colour so
  // that outline and shadow do not repeat it.
  const bool caretOn = caret_ >= 0 && !only && std::fmod(ctx.time, 1.0) < 0.5;

  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    // Rounding comes before the offset, so the text sits on whole pixels while a shadow keeps its
    // fractional distance.
    const float baseline = std::round(top + ascent + lineH * static_cast<float>(li)) + offset.y;
    float pen = std::round(rect.x + (rect.w - line.width) * HorizontalFactor(alignment)) + offset.x;
    auto drawCaret = [&](float x) {
      DrawRect2D r;
      r.x = std::round(x);
      r.y = baseline - ascent;
      r.w = std::max(1.0f, std::round(px / 16.0f));
      r.h = ascent - descent;
      r.color = color * tint();
      ctx.Add(r);
    };
    for (int i = line.begin; i < line.end; ++i) {
      if (caretOn && i == caret_) drawCaret(pen);
      const uint32_t cp = g[i].codepoint;
      // A code point without a glyph draws nothing, but the pen still advances past it.
      if (const Font::Glyph* glyph = f->GetGlyph(cp)) {
        DrawRect2D r;
        r.x = pen + glyph->x * q;
        r.y = baseline + glyph->y * q;
        r.w = glyph->w * q;
        r.h = glyph->h * q;
        r.texture = f->atlas();
        r.uv = glyph->uv;
        r.distanceField = true;
        r.fieldScale = fieldScale;
        r.dilate = dilate;
        r.softness = softness;
        // Untagged text takes the label's colour; tagged text the tag's, faded with the label.
        r.color = only ? *only : g[i].color == color ? drawColor() : g[i].color * tintNow;
        ctx.Add(r);
      }
      pen += f->Advance(cp, i + 1 < line.end ? g[i + 1].codepoint : 0, px);
    }
    // After a dropped space or newline the next line begins beyond the caret, so it is drawn here.
    // After a split word the next line begins at the caret, and the loop draws it there instead.
    const bool caretAtEnd =
        caret_ == line.end && (li + 1 == lines.size() || lines[li + 1].begin > caret_);
    if (caretOn && caretAtEnd) drawCaret(pen);
  }
}

}  // namespace engine
