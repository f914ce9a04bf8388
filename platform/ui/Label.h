#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"

namespace engine {

/// Text in a rectangle: a TrueType font (the game's rounded bold font unless one is named),
/// a size in canvas units, colour, alignment, word wrap, and colour tags in the text
/// (<color=#ff0000>red</color>, also #RRGGBBAA, #RGB and a few colour names). Glyphs come from
/// the font's distance-field atlas at any size; an Outline beside the label grows a contour and
/// a Shadow casts a soft copy from the same field. Labels let the pointer through unless
/// raycastTarget is set.
class Label : public Graphic {
  HR_COMPONENT(Label)
  enum class Alignment {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
  };

  Label();

  std::string text;
  /// None: the default font (UiAssets::DefaultFont).
  Ref<Font> font;
  /// Em size in canvas units.
  float fontSize = 40.0f;
  Alignment alignment = Alignment::MiddleCenter;
  /// Break lines at spaces to stay within the rectangle's width.
  bool wrap = true;
  /// Read colour tags; off, tags show as typed.
  bool richText = true;
  /// Shrink the size (down to minFontSize) until the text fits the rectangle.
  bool bestFit = false;
  float minFontSize = 10.0f;
  /// Multiplies the font's line height.
  float lineSpacing = 1.0f;

  template <class V>
  void Reflect(V& v) {
    v("text", text);
    v("font", font);
    v("fontSize", fontSize);
    ReflectGraphic(v);
    v("alignment", alignment);
    v("wrap", wrap);
    v("richText", richText);
    v("bestFit", bestFit);
    v("minFontSize", minFontSize);
    v("lineSpacing", lineSpacing);
  }

  /// Width of the longest line without wrapping, in canvas units.
  float preferredWidth() const;
  /// Height of the text wrapped to the rectangle's width, in canvas units.
  float preferredHeight() const;
  /// The font drawn with (the named one or the default).
  Font* activeFont() const;
  /// Shows a blinking caret before character index (code points of the text); -1 hides it.
  void SetCaret(int index) { caret_ = index; }
  int caret() const { return caret_; }

  void Draw(UiDrawContext& ctx, const ScreenRect& rect) override;
  /// The text once, grown by the outline's thickness (the larger of its two distances).
  void DrawOutline(UiDrawContext& ctx, const ScreenRect& rect, const Outline& outline) override;
  void DrawShadow(UiDrawContext& ctx, const ScreenRect& rect, const Shadow& shadow) override;

  /// One code point of the text with its colour (colour tags applied).
  struct Glyph {
    uint32_t codepoint;
    Color color;
  };
  /// The code points of text with colour tags read (when rich), each coloured.
  static std::vector<Glyph> Parse(const std::string& text, bool rich, Color base);

 protected:
  void DrawShape(UiDrawContext& ctx, const ScreenRect& rect, Vec2 offset, Color c) override;

 private:
  struct Line {
    int begin = 0, end = 0;
    float width = 0.0f;
  };
  std::vector<Line> Wrap(const std::vector<Glyph>& glyphs, Font& font, float px,
                         float maxWidth) const;
  float FitSize(const std::vector<Glyph>& glyphs, Font& font, Vec2 box) const;
  /// Draws the glyphs moved by offset pixels, in one colour if only is given, grown by dilate
  /// pixels with an edge that fades over softness pixels (both kept within the field's reach).
  void DrawText(UiDrawContext& ctx, const ScreenRect& rect, Vec2 offset, const Color* only,
                float dilate, float softness);

  /// The last preferred width and what it was measured from: name tags ask every frame.
  struct MeasuredWidth {
    std::string text;
    const Font* font = nullptr;
    float fontSize = 0.0f;
    bool richText = false;
    float width = 0.0f;
  };
  mutable MeasuredWidth measured_;

  int caret_ = -1;
};

}  // namespace engine
