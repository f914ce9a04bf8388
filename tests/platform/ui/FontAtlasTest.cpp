// The text of the game from one distance-field atlas per font: thousands of labels of random
// sizes and texts, drawn headless through the user interface of the first race, leave the atlas
// the size it was and every letter of the result panels in it; characters the game font lacks
// come from the fallback face instead of an empty box.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiAssets.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/ui/UiTestScene.h"
#include "tests/support/GameWorld.h"

using engine::Font;
using engine::Label;

namespace {

/// Every code point of text, colour tags read as the label reads them.
std::vector<uint32_t> CodePoints(const Label& label) {
  std::vector<uint32_t> out;
  for (const auto& g : Label::Parse(label.text, label.richText, label.color))
    out.push_back(g.codepoint);
  return out;
}

/// A random text of up to 24 characters: mostly the game's own, some from far corners of
/// Unicode (accents, Greek, Cyrillic, symbols) that join the atlas as they come.
std::string RandomText(std::mt19937& rng) {
  static const std::u32string extra =
      U"\u0100\u0107\u010D\u0119\u0142\u0144\u015B\u017A\u017C\u0391\u03A9\u03B1\u03C9"
      U"\u0414\u0416\u0436\u044F\u2190\u2192\u2605\u2665\u266A\u2713";
  const std::u32string& game = Font::GameCharacters();
  std::uniform_int_distribution<int> length(1, 24), pick(0, 9);
  std::u32string text;
  for (int i = length(rng); i > 0; --i) {
    const std::u32string& from = pick(rng) == 0 ? extra : game;
    text += from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(rng)];
  }
  std::string utf8;
  for (char32_t c : text) {
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      utf8 += static_cast<char>(0xE0 | (c >> 12));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

class FontAtlas : public ::testing::Test {
 protected:
  void SetUp() override { game.Load("Level_0"); }
  engine::World& world() { return game.world(); }
  Font* font() { return world().GetSystem<engine::UiAssets>().DefaultFont(); }

  /// Every label below the result panels of the level's canvas (hidden until the end).
  std::vector<Label*> PanelLabels() {
    std::vector<Label*> out;
    engine::GameObject* canvas = world().Find("Canvas");
    if (!canvas) return out;
    for (Label* l : canvas->GetComponentsInChildren<Label>(true)) {
      for (engine::Transform* t = l->transform(); t; t = t->parent()) {
        const std::string& n = t->gameObject()->name();
        if (n == "WinPanel" || n == "LosePanel" || n == "FinalWinPanel") {
          out.push_back(l);
          break;
        }
      }
    }
    return out;
  }

  testing_support::GameWorld game;
};

}  // namespace

TEST_F(FontAtlas, ThousandsOfRandomLabelsLeaveTheAtlasFixedAndEveryPanelLetterInIt) {
  Font* f = font();
  ASSERT_NE(f, nullptr);
  world().Frame();
  const size_t bytes = f->atlasBytes();
  const engine::Texture* atlas = f->atlas();
  ASSERT_EQ(bytes, size_t{Font::kAtlasSize} * Font::kAtlasSize * 4);

  // A canvas of 400 labels, re-texted and re-sized at random over ten frames: 4000 labels of
  // sizes from 6 to 400 canvas units, some outlined, at several canvas scales.
  engine::GameObject* canvasObject = world().CreateGameObject("Noise");
  canvasObject->AddComponent<engine::RectTransform>();
  canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 50;
  std::mt19937 rng(24);
  std::uniform_real_distribution<float> size(6.0f, 400.0f), where(0.0f, 1.0f);
  std::vector<Label*> labels;
  for (int i = 0; i < 400; ++i) {
    engine::GameObject* o = world().CreateGameObject("L", canvasObject->transform());
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = {where(rng), where(rng)};
    rt->sizeDelta = {600, 300};
    labels.push_back(o->AddComponent<Label>());
    if (i % 3 == 0) o->AddComponent<engine::Outline>()->effectDistance = {6, -6};
  }
  int drawn = 0;
  for (int frame = 0; frame < 10; ++frame) {
    for (Label* l : labels) {
      l->text = RandomText(rng);
      l->fontSize = size(rng);
      l->bestFit = frame % 4 == 3;
      l->transform()->set_localScale(engine::Vec3{0.25f + 2.0f * where(rng)});
    }
    world().Frame();
    for (const auto& r : world().GetSystem<engine::UiSystem>().output().rects())
      drawn += r.distanceField && r.texture == atlas ? 1 : 0;
  }
  EXPECT_GT(drawn, 20000) << "the labels went through the real text path";

  EXPECT_EQ(f->atlasBytes(), bytes) << "the atlas keeps its memory";
  EXPECT_EQ(f->atlas(), atlas) << "one atlas for the font";
  EXPECT_EQ(atlas->width(), Font::kAtlasSize);
  EXPECT_EQ(atlas->height(), Font::kAtlasSize);

  // Every letter the result panels show, and the figures and signs they write at run time.
  std::vector<uint32_t> wanted;
  for (Label* l : PanelLabels()) {
    for (uint32_t c : CodePoints(*l))
      wanted.push_back(c);
  }
  ASSERT_GT(wanted.size(), 50u) << "the panels were found";
  for (char c : std::string("0123456789+-/x"))
    wanted.push_back(static_cast<unsigned char>(c));
  for (uint32_t c : wanted) {
    EXPECT_TRUE(f->InAtlas(c)) << "U+" << std::hex << c << " missing from the atlas";
    EXPECT_TRUE(f->HasGlyph(c)) << "U+" << std::hex << c << " would draw as a box";
  }
}

TEST_F(FontAtlas, EveryCharacterOfTheGameSetHasARealGlyph) {
  Font* f = font();
  ASSERT_NE(f, nullptr);
  for (char32_t c : Font::GameCharacters()) {
    EXPECT_TRUE(f->HasGlyph(c)) << "U+" << std::hex << static_cast<uint32_t>(c)
                                << " is not in the game font nor its fallback";
    EXPECT_TRUE(f->InAtlas(c)) << "U+" << std::hex << static_cast<uint32_t>(c)
                               << " was not made when the font loaded";
  }
  EXPECT_FALSE(f->HasGlyph(0x4E2D)) << "a character of a script no face covers";
  // Characters no face has all share one box: thousands of them take no room from the rest.
  const Font::Glyph* box = f->GetGlyph(0x4E00);
  ASSERT_NE(box, nullptr);
  for (uint32_t c = 0x4E01; c < 0x4E01 + 3000; ++c) {
    const Font::Glyph* g = f->GetGlyph(c);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->uv, box->uv) << std::hex << c;
  }
  EXPECT_NE(f->GetGlyph(0x0416), nullptr) << "a new real character still finds room";
  EXPECT_TRUE(f->InAtlas(0x0416));
}

TEST(FontAtlasSizes, AGlyphDrawsTheSameFieldAtEverySizeScaledToIt) {
  // One field serves every size: the glyph's rectangle grows in proportion, its texture place
  // stays, and the field's edge stays one screen pixel wide (the scale follows the size).
  ui_testing::UiScene scene;
  scene.Load(R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "RectTransform" },
      { "type": "Canvas", "referenceResolution": [540, 960] } ], "children": [
      { "name": "A", "components": [ { "type": "RectTransform", "sizeDelta": [540, 400] },
        { "type": "Label", "text": "W" } ] } ] } ] })");
  Label* label = scene.Get<Label>("Canvas/A");
  std::vector<engine::DrawRect2D> seen;
  for (float s : {12.0f, 48.0f, 192.0f}) {
    label->fontSize = s;
    scene.world().Frame();
    for (const auto& r : scene.ui().output().rects()) {
      if (r.distanceField) seen.push_back(r);
    }
  }
  ASSERT_EQ(seen.size(), 3u);
  for (size_t i = 1; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].uv, seen[0].uv) << "the same glyph of the atlas";
    EXPECT_NEAR(seen[i].w / seen[i - 1].w, 4.0f, 0.01f);
    EXPECT_NEAR(seen[i].fieldScale / seen[i - 1].fieldScale, 4.0f, 0.01f);
  }
}

TEST(FontAtlasSizes, AWorldThatDrawsNoInterfaceMakesGlyphsOnlyWhenAskedAndMeasuresTheSame) {
  const std::string json = R"({ "objects": [ { "name": "Canvas", "components": [
      { "type": "RectTransform" }, { "type": "Canvas", "referenceResolution": [540, 960] } ],
      "children": [ { "name": "A", "components": [ { "type": "RectTransform" },
        { "type": "Label", "text": "Ready? Go! 1/32", "fontSize": 40 } ] } ] } ] })";
  float drawnWidth = 0.0f;
  {
    ui_testing::UiScene scene;
    scene.Load(json);
    drawnWidth = scene.Get<Label>("Canvas/A")->preferredWidth();
    Font* f = scene.world().GetSystem<engine::UiAssets>().DefaultFont();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->InAtlas('Q')) << "a drawing world makes the game's characters at once";
  }
  ui_testing::UiScene scene;
  scene.ui().set_drawing(false);
  scene.Load(json);
  Font* f = scene.world().GetSystem<engine::UiAssets>().DefaultFont();
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->InAtlas('Q')) << "no fields made for a world that draws no interface";
  EXPECT_FLOAT_EQ(scene.Get<Label>("Canvas/A")->preferredWidth(), drawnWidth)
      << "labels measure the same";
  EXPECT_NE(f->GetGlyph('Q'), nullptr) << "a glyph asked for is made then";
  EXPECT_TRUE(f->InAtlas('Q'));
}

TEST(FontAtlasSizes, APreferredWidthFollowsTheTextItsSizeAndItsTags) {
  ui_testing::UiScene scene;
  scene.Load(R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "RectTransform" },
      { "type": "Canvas", "referenceResolution": [540, 960] } ], "children": [
      { "name": "A", "components": [ { "type": "RectTransform" },
        { "type": "Label", "text": "Bot 7", "fontSize": 40 } ] } ] } ] })");
  Label* label = scene.Get<Label>("Canvas/A");
  const float bot7 = label->preferredWidth();
  ASSERT_GT(bot7, 0.0f);
  EXPECT_EQ(label->preferredWidth(), bot7) << "asked again";
  label->text = "Bot 17";
  EXPECT_GT(label->preferredWidth(), bot7) << "a longer text";
  label->text = "Bot 7";
  EXPECT_EQ(label->preferredWidth(), bot7);
  label->fontSize = 80;
  EXPECT_NEAR(label->preferredWidth(), 2.0f * bot7, 0.01f) << "twice the size";
  label->fontSize = 40;
  label->text = "<color=red>Bot 7</color>";
  EXPECT_NEAR(label->preferredWidth(), bot7, 0.01f) << "tags take no room";
  label->richText = false;
  EXPECT_GT(label->preferredWidth(), bot7) << "tags shown as text";
}
