// What the user interface hands the renderer: the 2D overlay list of one frame, read rectangle
// by rectangle. Labels become distance-field glyphs, images flat or textured rounded rectangles.
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/data/ContentError.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiAssets.h"
#include "tests/platform/ui/UiTestScene.h"

using engine::Color;
using engine::DrawRect2D;

namespace {

/// A canvas at 1:1 on the 540 x 960 screen holding the given elements.
std::string OnCanvas(const std::string& children, const std::string& canvasFields = "") {
  // canvasFields is pasted right behind a finished value, so a non-empty one has to begin with a
  // comma. Several children are joined with commas by the caller.
  return R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "RectTransform" },
      { "type": "Canvas", "referenceResolution": [540, 960])" +
         canvasFields + R"( } ],
      "children": [ )" +
         children + R"( ] } ] })";
}

/// An element of the given size (canvas units) at the canvas's centre, with a component.
std::string Element(const std::string& name, const std::string& component, int w = 400,
                    int h = 100) {
  // The component text goes into the array as it stands, so it may hold several components
  // separated by commas, such as an Image and its Outline.
  return R"({ "name": ")" + name +
         R"(", "components": [ { "type": "RectTransform", "sizeDelta": [)" + std::to_string(w) +
         ", " + std::to_string(h) + "] }, " + component + " ] }";
}

/// The glyphs of the list, each rectangle shrunk to its outline's box: a field glyph reaches
/// kFieldSpread field pixels beyond its ink.
std::vector<DrawRect2D> Glyphs(const engine::DrawList2D& list) {
  std::vector<DrawRect2D> out;
  // Each rectangle is copied, so the frame's own list stays as drawn. Only the place and size
  // shrink; uv still spans the whole field with its margin, which the atlas checks below rely on.
  for (DrawRect2D r : list.rects()) {
    if (!r.distanceField) continue;
    // The spread is counted in field pixels; the field step and the glyph's scale turn it into
    // screen pixels.
    const float margin = engine::Font::kFieldSpread * r.fieldScale * engine::Font::FieldStep();
    r.x += margin;
    r.y += margin;
    r.w -= 2 * margin;
    r.h -= 2 * margin;
    out.push_back(r);
  }
  return out;
}

class UiDrawing : public ::testing::Test {
 protected:
  // The result refers to the interface's own list, so it should be read before the next Show.
  // Loading is enough to fill it; no test calls Frame before reading.
  const std::vector<DrawRect2D>& Show(const std::string& json) {
    ui.Load(json);
    return ui.ui().output().rects();
  }
  ui_testing::UiScene ui;
};

}  // namespace

TEST_F(UiDrawing, ALabelDrawsOneFieldGlyphPerVisibleCharacterInsideItsRectangle) {
  Show(OnCanvas(Element("Title", R"({ "type": "Label", "text": "GO GO", "fontSize": 60,
      "color": "#ffffff" })")));
  const auto glyphs = Glyphs(ui.ui().output());
  ASSERT_EQ(glyphs.size(), 4u) << "the space draws nothing";
  const engine::ScreenRect box = ui.Rect("Canvas/Title");
  for (const auto& g : glyphs) {
    EXPECT_GE(g.x, box.x);
    EXPECT_LE(g.x + g.w, box.x + box.w);
    EXPECT_GE(g.y, box.y);
    EXPECT_LE(g.y + g.h, box.y + box.h);
    EXPECT_EQ(g.color, (Color{1, 1, 1, 1}));
    ASSERT_NE(g.texture, nullptr);
  }
  // In "GO GO" the glyphs 0 and 2 are both G, because the space takes no place in the list.
  EXPECT_NEAR(glyphs[0].h, glyphs[2].h, 0.01f) << "the same letter looks the same";
  const auto& page = glyphs[0].texture->pixels();
  constexpr int n = engine::Font::kAtlasSize;
  // This has to hold before the texels are read: a smaller page would put the indices below out of
  // bounds.
  ASSERT_EQ(page.size(), size_t{n} * n * 4u) << "the glyphs reached the atlas after the frame";
  // The G's field: outside beyond the outline at its corner, inside somewhere on its stroke.
  const auto field = [&](float u, float v) {
    // Texture coordinates from 0 to 1 become a column and a row, and each texel has four bytes, of
    // which the last (alpha) holds the field.
    return page[(static_cast<size_t>(v * n) * n + static_cast<size_t>(u * n)) * 4 + 3];
  };
  // One texel in from the corner of the glyph's place lies in the margin around the letter, so the
  // field must be low there.
  EXPECT_LT(field(glyphs[0].uv.x + 1.0f / n, glyphs[0].uv.y + 1.0f / n), 64) << "far outside";
  int inside = 0;
  const int x0 = static_cast<int>(glyphs[0].uv.x * n), x1 = static_cast<int>(glyphs[0].uv.z * n);
  // uv holds the left and top edges in x and y, the right and bottom ones in z and w, so the mean
  // of y and w is the middle row. The loop below counts the texels on it that lie inside the
  // outline.
  const int row = static_cast<int>((glyphs[0].uv.y + glyphs[0].uv.w) * 0.5f * n);
  for (int x = x0; x < x1; ++x)
    inside += page[(static_cast<size_t>(row) * n + x) * 4 + 3] > 128 ? 1 : 0;
  EXPECT_GT(inside, 0) << "the G is inked across its middle row";
  EXPECT_GT(glyphs[0].fieldScale, 0.0f);
}

TEST_F(UiDrawing, AlignmentWrapAndBestFitPlaceTheText) {
  struct Case {
    const char* what;
    const char* fields;
    float minX, maxX;  // where the glyphs' left edges must lie (screen pixels)
    int rows;
  };
  // The label spans x 70 ... 470 and y 430 ... 530.
  const Case cases[] = {
      {"left", R"("alignment": 3)", 70, 140, 1},
      {"right", R"("alignment": 5)", 340, 470, 1},
      {"centre", R"("alignment": 4)", 200, 340, 1},
      {"wrapped", R"("text": "one two three four five six seven eight nine ten", "alignment": 0)",
       70, 470, 3},
      {"not wrapped", R"("text": "one two three", "wrap": false, "alignment": 0)", 70, 470, 1},
  };
  for (const Case& c : cases) {
    // Each case gets a scene of its own, so no label of an earlier case is in the list.
    ui_testing::UiScene scene;
    // The case's fields follow the default "Hi", so a case with its own text gives that key twice
    // and counts on the later one being kept.
    scene.Load(
        OnCanvas(Element("L", std::string(R"({ "type": "Label", "text": "Hi", "fontSize": 40, )") +
                                  c.fields + " }")));
    const auto glyphs = Glyphs(scene.ui().output());
    ASSERT_FALSE(glyphs.empty()) << c.what;
    std::vector<float> bottoms;
    for (const auto& g : glyphs) {
      // The left bound has four pixels of slack, since a glyph's ink need not start exactly where
      // its advance does.
      EXPECT_GE(g.x, c.minX - 4) << c.what;
      EXPECT_LE(g.x, c.maxX) << c.what;
      bottoms.push_back(g.y + g.h);
    }
    // Once the bottoms are sorted, letters of one line lie close together, and a gap of more than
    // 20 pixels starts a new row. A letter reaching below the baseline, like the g in "eight",
    // stays under that gap at size 40.
    std::sort(bottoms.begin(), bottoms.end());
    int rows = 1;
    for (size_t i = 1; i < bottoms.size(); ++i)
      rows += bottoms[i] - bottoms[i - 1] > 20 ? 1 : 0;
    EXPECT_EQ(rows, c.rows) << c.what;
  }

  // Best fit shrinks a long text until it fits its box.
  Show(OnCanvas(Element("Fit",
                        R"({ "type": "Label", "text": "A very long title indeed", "fontSize": 80,
      "bestFit": true, "wrap": false })",
                        300, 100)));
  float right = 0;
  for (const auto& g : Glyphs(ui.ui().output()))
    right = std::max(right, g.x + g.w);
  // The box is 300 wide around x 270, so it ends at 420, with one pixel allowed for rounding.
  // Wrapping is off, so shrinking is the only way to fit.
  EXPECT_LE(right, 270 + 150 + 1) << "the last letter stays inside";
}

TEST_F(UiDrawing, ColourTagsColourPartsOfTheText) {
  const auto parsed =
      engine::Label::Parse("a<color=#00ff0080>b</color><color=nope>c", true, {1, 1, 1, 1});
  // The unknown colour leaves its tag in the text: the 12 characters of "<color=nope>" and the c
  // make 13.
  ASSERT_EQ(parsed.size(), 2u + 13u) << "a, b, then the broken tag as written and c";
  EXPECT_EQ(parsed[0].color, (Color{1, 1, 1, 1}));
  EXPECT_EQ(parsed[1].codepoint, static_cast<uint32_t>('b'));
  EXPECT_NEAR(parsed[1].color.g, 1.0f, 1e-6f);
  // The last two hex digits are the opacity: 80 is 128 of 255.
  EXPECT_NEAR(parsed[1].color.a, 128 / 255.0f, 1e-6f);
  EXPECT_EQ(parsed[2].codepoint, static_cast<uint32_t>('<'));
  // With rich text off the tags count as letters: 11 for the opening one, 1 for the x and 8 for
  // the closing one.
  EXPECT_EQ(engine::Label::Parse("<color=red>x</color>", false, {}).size(), 20u) << "plain text";

  Show(OnCanvas(Element(
      "L", R"({ "type": "Label", "text": "A<color=#FF0000>B</color>C", "color": "#000000" })")));
  const auto glyphs = Glyphs(ui.ui().output());
  ASSERT_EQ(glyphs.size(), 3u);
  EXPECT_EQ(glyphs[0].color, (Color{0, 0, 0, 1}));
  // The tag's colour replaces the label's; multiplied with the label's black it would have stayed
  // black.
  EXPECT_EQ(glyphs[1].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(glyphs[2].color, (Color{0, 0, 0, 1}));
}

TEST_F(UiDrawing, ImagesAreRoundedRectanglesAndOutlinesGoBehindThem) {
  Show(OnCanvas(Element("Panel", R"({ "type": "Image", "color": "#3366ff", "cornerRadius": 30 },
      { "type": "Outline", "effectColor": "#ffffff", "effectDistance": [6, -6] })",
                        400, 200) +
                "," + Element("Pill", R"({ "type": "Image", "cornerRadius": 500 })", 200, 40)));
  const auto& rects = ui.ui().output().rects();
  // Ring, panel and pill: the outline is one larger rectangle, not several shifted copies of the
  // image.
  ASSERT_EQ(rects.size(), 3u);
  const DrawRect2D& ring = rects[0];
  const DrawRect2D& panel = rects[1];
  EXPECT_EQ(ring.color, (Color{1, 1, 1, 1})) << "the outline comes first, behind";
  // Six units on both sides make 12 in width and move the left edge by 6; the corner radius grows
  // from 30 to 36 so the ring keeps an even thickness.
  EXPECT_FLOAT_EQ(ring.w, panel.w + 12);
  EXPECT_FLOAT_EQ(ring.x, panel.x - 6);
  EXPECT_FLOAT_EQ(ring.cornerRadius, 36) << "its corners follow the panel's";
  EXPECT_EQ(panel.color, (Color{0.2f, 0.4f, 1.0f, 1.0f}));
  EXPECT_FLOAT_EQ(panel.cornerRadius, 30);
  EXPECT_EQ(panel.texture, nullptr) << "flat colour";
  // The radius of 500 is cut to half of the height of 40.
  EXPECT_FLOAT_EQ(rects[2].cornerRadius, 20) << "at most half the short side: a pill";

  // On a phone twice as wide the canvas scale doubles radii and thicknesses.
  ui_testing::UiScene big(1080, 1920);
  // The reference width is 540, so a screen of 1080 gives a scale of 2.
  big.Load(OnCanvas(Element("Panel", R"({ "type": "Image", "cornerRadius": 30 })")));
  EXPECT_FLOAT_EQ(big.ui().output().rects().at(0).cornerRadius, 60);
}

TEST_F(UiDrawing, PicturesComeFromPngFilesAndRawImagesShowTextures) {
  // Two rows of four RGBA pixels, which is why the writer is given a stride of 16 bytes.
  const unsigned char pixels[2 * 4 * 4] = {255, 0,   0,   255, 0,   255, 0,   255, 0,   0,  255,
                                           255, 255, 255, 255, 255, 255, 0,   0,   255, 0,  255,
                                           0,   255, 0,   0,   255, 255, 255, 255, 255, 255};
  const auto file = ui.fixture().assets().path() / "pictures" / "strip.png";
  std::filesystem::create_directories(file.parent_path());
  ASSERT_TRUE(stbi_write_png(file.string().c_str(), 4, 2, 4, pixels, 16));
  Show(OnCanvas(
      Element("Icon", R"({ "type": "Image", "sprite": { "asset": "pictures/strip.png" },
      "preserveAspect": true })",
              200, 200) +
      "," + Element("Thumb", R"({ "type": "RawImage", "texture": { "asset": "pictures/strip.png" },
      "uvRect": [0.5, 0, 0.5, 1] })")));
  const auto& rects = ui.ui().output().rects();
  ASSERT_EQ(rects.size(), 2u);
  ASSERT_NE(rects[0].texture, nullptr);
  EXPECT_EQ(rects[0].texture->width(), 4);
  // Byte 4 is the red of the second pixel, 0 in green; the first pixel's red would be 255.
  EXPECT_EQ(rects[0].texture->pixels()[4], 0) << "second pixel is green";
  EXPECT_FLOAT_EQ(rects[0].w, 200);
  // The 4 x 2 picture takes the full width of 200 and keeps its ratio, which leaves 100 for the
  // height.
  EXPECT_FLOAT_EQ(rects[0].h, 100) << "a 2:1 picture fitted into a square";
  EXPECT_EQ(rects[1].texture, rects[0].texture) << "one texture per file";
  // uvRect gives a corner and a size, the drawn rectangle two corners: 0.5 + 0.5 = 1, the right
  // half of the picture.
  EXPECT_EQ(rects[1].uv, (engine::Vec4{0.5f, 0, 1, 1}));

  // Caught by hand so that the message can be checked too: it must name the field in the scene and
  // the font file.
  try {
    ui.Load(
        OnCanvas(Element("Bad", R"({ "type": "Label", "font": { "asset": "fonts/Nope.ttf" } })")));
    ADD_FAILURE() << "a missing font loads";
  } catch (const engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("/font: cannot read the font 'fonts/Nope.ttf'"),
              std::string::npos)
        << e.what();
  }
}

TEST_F(UiDrawing, AWorldThatNeverDrawsKeepsPicturesSizesButNotTheirPixels) {
  // The colours do not matter here, only the 4 x 2 size that has to survive without them.
  const unsigned char pixels[2 * 4 * 4] = {};
  const auto dir = ui.fixture().assets().path() / "pictures";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(stbi_write_png((dir / "strip.png").string().c_str(), 4, 2, 4, pixels, 16));
  ui.fixture().assets().Write("pictures/broken.png", "not a picture");
  auto& assets = ui.world().GetSystem<engine::UiAssets>();
  // Set before the first picture is loaded, because it governs what LoadTexture keeps.
  assets.set_keepsPixels(false);
  std::string error;
  const engine::Texture* strip = assets.LoadTexture("pictures/strip.png", error);
  ASSERT_NE(strip, nullptr) << error;
  EXPECT_EQ(strip->width(), 4);
  EXPECT_EQ(strip->height(), 2);
  EXPECT_TRUE(strip->pixels().empty());
  // Even without keeping pixels the file is read far enough to tell that it is no picture, so a
  // bad asset still fails here.
  EXPECT_EQ(assets.LoadTexture("pictures/broken.png", error), nullptr) << "the header is checked";
  EXPECT_FALSE(error.empty());
}

TEST_F(UiDrawing, CanvasesDrawBySortingOrderAndHiddenThingsNotAtAll) {
  // Popup stands first in the file but has the higher sorting order, so drawing in file order
  // would fail the test. Of the six images, Off is inactive, Disabled is switched off and Name
  // hangs on a world canvas (renderMode 2), which leaves three.
  ui.Load(R"({ "objects": [
    { "name": "Popup", "components": [ { "type": "RectTransform" },
        { "type": "Canvas", "sortingOrder": 5 } ],
      "children": [ { "name": "Dim", "components": [ { "type": "RectTransform" },
          { "type": "Image", "color": "#000000" } ] } ] },
    { "name": "Main", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
      "children": [
        { "name": "Back", "components": [ { "type": "RectTransform" }, { "type": "Image", "color": "#ff0000" } ],
          "children": [ { "name": "Front", "components": [ { "type": "RectTransform" },
              { "type": "Image", "color": "#00ff00" } ] } ] },
        { "name": "Off", "active": false, "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
        { "name": "Disabled", "components": [ { "type": "RectTransform" },
            { "type": "Image", "enabled": false } ] } ] },
    { "name": "Sign", "components": [ { "type": "RectTransform", "sizeDelta": [200, 50] },
        { "type": "Canvas", "renderMode": 2 } ],
      "children": [ { "name": "Name", "components": [ { "type": "RectTransform", "anchorMin": [0, 0],
          "anchorMax": [1, 1], "sizeDelta": [0, 0] }, { "type": "Image", "color": "#0000ff" } ] } ] }
  ] })");
  const auto& rects = ui.ui().output().rects();
  ASSERT_EQ(rects.size(), 3u)
      << "hidden and disabled images stay out, and a world canvas no camera sees";
  EXPECT_EQ(rects[0].color, (Color{1, 0, 0, 1})) << "parent first";
  EXPECT_EQ(rects[1].color, (Color{0, 1, 0, 1})) << "then its child, on top";
  EXPECT_EQ(rects[2].color, (Color{0, 0, 0, 1})) << "the higher sorting order last";

  engine::DrawList2D sign;
  // The world canvas is also drawn directly into a list of its own, so an empty result comes from
  // the lack of a camera and not from the overlay pass leaving it out.
  ui.ui().DrawWorldCanvas(*ui.Get<engine::Canvas>("Sign"), sign);
  EXPECT_TRUE(sign.rects().empty()) << "without a camera a world canvas has no place on screen";
  EXPECT_TRUE(ui.events().IsPointerOverUI({270, 480})) << "the popup covers the screen";
}
