/*
 * Checks how mesh renderers share, copy and replace materials, and how material and texture files
 * are read or refused. The fixture writes two material files and a scene of three tiles into
 * temporary assets and loads it, so a test starts with three renderers on one shared material.
 * Tests then change materials through the renderers, or write further files and load them by name
 * or through another scene. Files have to be written before the load that names them. The tests of
 * broken content compare the text of the ContentError that the load throws.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/data/ContentError.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngFile.h"
#include "platform/render/TextureLibrary.h"
#include "tests/support/TempAssets.h"

using engine::Color;
using engine::Material;
using engine::MeshRenderer;

namespace {

// Both strings are pasted in without escaping, so a quote or backslash in them would break the
// JSON. The mesh filter is component 0 and the renderer component 1.
std::string Tile(const std::string& name, const std::string& material) {
  return R"({"name": ")" + name + R"(", "components": [
      {"type": "MeshFilter", "mesh": {"primitive": "HexPrism"}},
      {"type": "MeshRenderer", "sharedMaterial": {"material": ")" +
         material + R"("}}]})";
}

/// A scene file holding these objects.
std::string Scene(const std::string& objects) {
  // Expects a whole JSON array, brackets included, since it goes in as the value of "objects".
  return R"({"description": "test scene", "objects": )" + objects + "}";
}

// GoogleTest builds a new fixture for each test, so materials painted in one test do not reach the
// next.
class Materials : public ::testing::Test {
 protected:
  void SetUp() override {
    // The material files come first because loading the scene looks up "Tile". No tile names
    // "Gold"; it waits for a test to load it by name.
    assets.assets().Write("materials/Tile.json", R"({"color": [0.2, 0.6, 1.0, 1]})");
    assets.assets().Write("materials/Gold.json", R"({"color": "#FFCC00", "smoothness": 0.9})");
    std::string tiles;
    for (const char* name : {"A", "B", "C"}) {
      // The first tile opens the array and the later ones add a comma, giving "[A,B,C"; the
      // closing bracket is added when the scene is written.
      tiles += tiles.empty() ? "[" : ",";
      tiles += Tile(name, "Tile");
    }
    assets.WriteScene("Floor", Scene(tiles + "]"));
    assets.LoadExisting("Floor");
  }
  // The found object is used without a null check, so the name must be that of an object in the
  // loaded scene.
  MeshRenderer* RendererOf(const char* name) {
    return assets.world().Find(name)->GetComponent<MeshRenderer>();
  }
  testing_support::SceneFixture assets;
};

TEST_F(Materials, RenderersNamingOneMaterialShareItUntilOneAsksForItsOwn) {
  MeshRenderer* a = RendererOf("A");
  MeshRenderer* b = RendererOf("B");
  MeshRenderer* c = RendererOf("C");
  Material* tile = a->sharedMaterial();
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->name(), "Tile");
  // Sharing is checked by comparing pointers, because two separate materials with the same colour
  // would pass a comparison of values.
  EXPECT_EQ(b->sharedMaterial(), tile);

  // A asks for its own material: a copy that starts like the shared one.
  Material* own = a->material();
  EXPECT_NE(own, tile);
  EXPECT_EQ(own->color, tile->color);
  EXPECT_TRUE(a->hasOwnMaterial());
  // If a second call made a new copy, changes painted through the first pointer would be lost.
  EXPECT_EQ(a->material(), own) << "the copy is made once";
  EXPECT_EQ(a->sharedMaterial(), own) << "from then on A draws with its copy";

  // Painting A's copy leaves the others alone; painting the shared one reaches B and C only.
  own->color = Color{1, 1, 1, 1};
  // A's copy is white by now and the shared material turns red, so each renderer's colour below
  // tells which of the two it draws with.
  tile->color = Color{1, 0, 0, 1};
  EXPECT_EQ(b->sharedMaterial()->color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(c->sharedMaterial()->color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(a->sharedMaterial()->color, (Color{1, 1, 1, 1}));
}

TEST_F(Materials, ANewSharedMaterialReplacesTheOwnCopyAndTheNextOwnCopyStartsFromIt) {
  MeshRenderer* a = RendererOf("A");
  // Gives A an own copy that is black, unlike Gold, so a leftover of it would show up in the
  // colour comparison below.
  a->material()->color = Color{0, 0, 0, 1};
  Material* gold = assets.world().GetSystem<engine::MaterialLibrary>().Load("Gold");
  a->set_sharedMaterial(gold);
  EXPECT_EQ(a->sharedMaterial(), gold);
  EXPECT_FALSE(a->hasOwnMaterial());
  Material* own = a->material();
  EXPECT_NE(own, gold);
  EXPECT_EQ(own->color, gold->color);
  // The value 0.9 is written in Gold.json and not in Tile.json, so the second copy must have
  // started from Gold.
  EXPECT_FLOAT_EQ(own->smoothness, 0.9f);
}

TEST_F(Materials, AMaterialSetAsTheRenderersOwnIsUsedAsItIsWithoutACopy) {
  MeshRenderer* a = RendererOf("A");
  // This material is already private to the test, so the renderer can take it over; getting the
  // same pointer back shows that no further copy was made.
  Material* painted = Material::Create(*a->sharedMaterial());
  painted->color = Color{0, 1, 0, 1};
  a->set_material(painted);
  EXPECT_EQ(a->material(), painted);
  EXPECT_EQ(RendererOf("B")->sharedMaterial()->name(), "Tile");
}

TEST_F(Materials, CopyingAnObjectGivesItsRendererItsOwnCopyOfAnOwnMaterial) {
  MeshRenderer* a = RendererOf("A");
  // Asking for the own material before the object is copied is what makes this the case of a
  // renderer with an own material.
  a->material()->color = Color{0, 1, 0, 1};
  engine::GameObject* copy = engine::Instantiate(*a->gameObject());
  MeshRenderer* copied = copy->GetComponent<MeshRenderer>();
  EXPECT_NE(copied->sharedMaterial(), a->sharedMaterial());
  EXPECT_EQ(copied->sharedMaterial()->color, (Color{0, 1, 0, 1}));
  // Turning the copy blue must leave the original green, which would fail if both renderers
  // pointed at one material.
  copied->material()->color = Color{0, 0, 1, 1};
  EXPECT_EQ(a->sharedMaterial()->color, (Color{0, 1, 0, 1}));

  // A copy of a renderer that only shares keeps sharing.
  MeshRenderer* sharing =
      engine::Instantiate(*RendererOf("B")->gameObject())->GetComponent<MeshRenderer>();
  EXPECT_EQ(sharing->sharedMaterial(), RendererOf("C")->sharedMaterial());
}

TEST_F(Materials, MaterialsMadeAtRunTimeBelongToTheSceneAndGoWithIt) {
  // A Ref turns false once its object is gone, so it can be tested after the load, where a plain
  // pointer would dangle.
  engine::Ref<Material> made = Material::Create(engine::Shader::Find("Standard"));
  engine::Ref<Material> asset = RendererOf("A")->sharedMaterial();
  ASSERT_TRUE(made);
  // Loading the scene again replaces the running one. The material made by Create goes with the
  // old scene, while the one read from Tile.json stays.
  assets.LoadExisting("Floor");
  EXPECT_FALSE(made) << "freed by the scene load";
  EXPECT_TRUE(asset) << "assets stay for the world's life";
}

TEST_F(Materials, ARendererWithoutMaterialDrawsWithTheWhiteDefault) {
  engine::GameObject* o = assets.world().CreateGameObject("Bare");
  // Nothing is assigned to this renderer, yet it reports a lit white material instead of null.
  auto* r = o->AddComponent<MeshRenderer>();
  ASSERT_NE(r->sharedMaterial(), nullptr);
  EXPECT_EQ(r->sharedMaterial()->color, (Color{1, 1, 1, 1}));
  EXPECT_TRUE(r->sharedMaterial()->shader()->lit());
}

TEST_F(Materials, AllFieldsOfAMaterialFileAreRead) {
  // Four by four pixels with four bytes each make 64 bytes, the size expected back from the loaded
  // texture below.
  std::vector<uint8_t> pixels(4 * 4 * 4, 200);
  std::filesystem::create_directories(assets.assets().path() / "textures");
  ASSERT_TRUE(engine::WritePngFile(assets.assets().path() / "textures/Stripes.png", 4, 4, pixels));
  assets.assets().Write("materials/Sign.json", R"({
      "description": "a striped sign that glows",
      "shader": "Unlit", "color": [1, 0.5, 0.25, 0.5], "mainTexture": {"texture": "Stripes"},
      "mainTextureOffset": [0.25, 0], "mainTextureScale": [2, 3], "smoothness": 0.7,
      "transparent": true})");
  // Loading the material also loads the texture it names: "Stripes" leads to textures/Stripes.png,
  // which therefore had to be written first.
  Material* m = assets.world().GetSystem<engine::MaterialLibrary>().Load("Sign");
  EXPECT_FALSE(m->shader()->lit());
  EXPECT_EQ(m->color, (Color{1, 0.5f, 0.25f, 0.5f}));
  ASSERT_TRUE(m->mainTexture);
  EXPECT_EQ(m->mainTexture->width(), 4);
  EXPECT_EQ(m->mainTexture->pixels().size(), 64u);
  EXPECT_EQ(m->mainTextureOffset, engine::Vec2(0.25f, 0.0f));
  EXPECT_EQ(m->mainTextureScale, engine::Vec2(2.0f, 3.0f));
  EXPECT_FLOAT_EQ(m->smoothness, 0.7f);
  EXPECT_TRUE(m->transparent);
}

TEST_F(Materials, ARenderTextureAssetIsATargetOfItsSizeWithoutPixels) {
  // A JSON file among the textures describes a render target, where a PNG file would hold a
  // picture. Width and height differ so that mixing them up would fail.
  assets.assets().Write("textures/Portrait.json", R"({"width": 128, "height": 64})");
  engine::Texture* t = assets.world().GetSystem<engine::TextureLibrary>().Load("Portrait");
  EXPECT_TRUE(t->isRenderTarget());
  EXPECT_EQ(t->width(), 128);
  EXPECT_EQ(t->height(), 64);
  EXPECT_TRUE(t->pixels().empty());
}

// One row of the table of broken content: a file to write, a component that leads to the problem,
// and the text the error must contain.
struct BadContent {
  const char* what;
  const char* file;  // written before the scene loads (path, text); may be empty
  const char* text;
  const char* component;  // the second component of the scene's one object
  const char* message;    // part of the error
};

TEST_F(Materials, BadContentIsAClearErrorNamingFilePathAndProblem) {
  // An error names the file that holds the mistake. A wrong reference in the scene gives a path
  // such as /objects/0/components/1, as the scene has one object with the tested component second;
  // a mistake inside a material or texture file gives that file and a path within it.
  const BadContent cases[] = {
      {"no such material", "", "",
       R"({"type": "MeshRenderer", "sharedMaterial": {"material": "Nope"}})",
       "scenes/Bad.json: /objects/0/components/1/sharedMaterial/material: no material 'Nope' "
       "(expected materials/Nope.json)"},
      {"misspelt kind", "", "",
       R"({"type": "MeshRenderer", "sharedMaterial": {"materal": "Tile"}})",
       "/objects/0/components/1/sharedMaterial: expected an object path, {\"prefab\""},
      {"unknown field in a material", "materials/Odd.json", R"({"colour": [1, 0, 0]})",
       R"({"type": "MeshRenderer", "sharedMaterial": {"material": "Odd"}})",
       "materials/Odd.json: /colour: unknown field"},
      {"unknown shader", "materials/Glow.json", R"({"shader": "Glowy"})",
       R"({"type": "MeshRenderer", "sharedMaterial": {"material": "Glow"}})",
       "materials/Glow.json: /shader: expected \"Standard\" or \"Unlit\""},
      {"texture of a material missing", "materials/Pic.json",
       R"({"mainTexture": {"texture": "Gone"}})",
       R"({"type": "MeshRenderer", "sharedMaterial": {"material": "Pic"}})",
       "materials/Pic.json: /mainTexture/texture: no texture 'Gone' (expected textures/Gone.png or "
       "textures/Gone.json)"},
      {"render texture too big", "textures/Huge.json", R"({"width": 8192, "height": 8})",
       R"({"type": "Camera", "targetTexture": {"texture": "Huge"}})",
       "textures/Huge.json: /width: expected a whole number of pixels from 1 to 4096"},
      {"picture that is no PNG", "textures/Broken.png", "not a picture",
       R"({"type": "Camera", "targetTexture": {"texture": "Broken"}})",
       "textures/Broken.png: /: expected a PNG picture"},
      {"a material where a texture belongs", "", "",
       R"({"type": "Camera", "targetTexture": {"material": "Tile"}})",
       "/objects/0/components/1/targetTexture: the material 'Tile' is not a Texture"},
  };
  // All cases run in one fixture, so files of earlier rows stay on disk. The rows use different
  // file names and so do not disturb each other.
  for (const BadContent& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty name starts with the terminating zero, so such a row writes no file.
    if (*c.file) assets.assets().Write(c.file, c.text);
    assets.WriteScene("Bad", Scene(std::string(R"([{"name": "Thing", "components": [
        {"type": "MeshFilter", "mesh": {"primitive": "Cube"}}, )") +
                                   c.component + "]}]"));
    // Getting past the load means nothing was thrown. ADD_FAILURE notes that and carries on, so
    // the remaining rows are still tried.
    try {
      assets.LoadExisting("Bad");
      ADD_FAILURE() << "expected a content error";
    } catch (const engine::ContentError& e) {
      // Looks for the expected text anywhere in the message, so a row may leave out the start,
      // such as the scene's file name.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// Here the whole message is compared, so adding, renaming or reordering primitives means changing
// this text too.
TEST_F(Materials, AnUnknownPrimitiveListsTheKnownOnes) {
  assets.WriteScene("Teapot", Scene(R"([{"name": "T", "components": [
      {"type": "MeshFilter", "mesh": {"primitive": "Teapot"}}]}])"));
  try {
    assets.LoadExisting("Teapot");
    ADD_FAILURE() << "expected a content error";
  } catch (const engine::ContentError& e) {
    EXPECT_STREQ(e.what(),
                 "scenes/Teapot.json: /objects/0/components/0/mesh/primitive: no primitive mesh "
                 "'Teapot' (known: Cube, Sphere, Capsule, Cylinder, Cone, Torus, HexPrism, Plane, "
                 "Quad)");
  }
}

}  // namespace
