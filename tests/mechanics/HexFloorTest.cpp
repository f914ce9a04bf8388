// The hexagon floor on real physics and navigation: the palette a layer scatters over its
// tiles, the give-way sequence of a touched tile against the level's count-down and finish,
// the places bots are sent to, a navigation agent wearing the floor away, and the colour
// copies of the layer's decorations.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "actors/IHexLayer.h"
#include "actors/IHexTile.h"
#include "mechanics/TileEvaporateScript.h"
#include "mechanics/colorSynchronizerScript.h"
#include "mechanics/hexLayerScript.h"
#include "platform/core/Random.h"
#include "platform/data/ContentError.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "rules/RuleManager.h"
#include "tests/support/GameWorld.h"

namespace {

using nlohmann::json;

// Tests recognise a tile's colour by comparing its material exactly with these constants, so the
// entries must differ from one another; two equal ones would be counted as one colour.
const engine::Color kCommon{0.2f, 0.6f, 1.0f, 1.0f};
const engine::Color kRare{1.0f, 0.5f, 0.1f, 1.0f};
const engine::Color kRarest{1.0f, 0.2f, 0.7f, 1.0f};
const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

json ColourJson(const engine::Color& c) {
  return json::array({c.r, c.g, c.b, c.a});
}

/// Centres of a hexagonal board of the given rings around (0, 0) (ring 0 is one tile, ring 1
/// adds six...), corners on the X axis, 2 m across the corners.
std::vector<engine::Vec2> Board(int rings) {
  // q counts columns and r steps within a column; the bounds on r also keep q + r between -rings
  // and rings. Boards of 0, 1 and 2 rings thus hold 1, 7 and 19 tiles. The order matters because
  // it numbers the tiles: with one ring, q = -1 gives tiles 0 and 1, q = 0 gives 2 to 4 with the
  // centre at 3, and q = 1 gives 5 and 6.
  std::vector<engine::Vec2> centres;
  // Columns interlock, so they stand three quarters of the 2 m width apart; tiles within a column
  // are sqrt(3) m apart, the width across the flats. The half-row shift per column below makes
  // neighbours in adjoining columns sqrt(3) m apart too.
  const float column = 1.5f, row = std::sqrt(3.0f);
  for (int q = -rings; q <= rings; ++q) {
    for (int r = std::max(-rings, -q - rings); r <= std::min(rings, -q + rings); ++r)
      centres.push_back({q * column, (r + q * 0.5f) * row});
  }
  return centres;
}

/// A layer of the floor tile template at the given centres, tops at y = top.
json Layer(const std::string& name, const std::vector<engine::Vec2>& centres, float top,
           const std::vector<engine::Color>& palette = {kCommon, kRare, kRarest}) {
  json colours = json::array();
  for (const engine::Color& c : palette)
    colours.push_back(ColourJson(c));
  json tiles = json::array();
  for (size_t i = 0; i < centres.size(); ++i) {
    // The name carries the tile's index in centres, which Tile() looks up and the bot test parses
    // back. The height is relative to the layer: a layer at y = 5 has its tile centres at 4.75.
    tiles.push_back({{"prefab", "HexFloorTile"},
                     {"name", "Tile " + std::to_string(i)},
                     {"position", {centres[i].x, -0.25f, centres[i].y}}});
  }
  return {{"name", name},
          {"position", {0, top, 0}},
          {"components",
           {{{"type", "hexLayerScript"},
             {"StartColor", ColourJson({0.3f, 0.9f, 0.4f, 1.0f})},
             {"starColors", colours},
             {"hexMaterial", {{"material", "HexFloor"}}}}}},
          {"children", tiles}};
}

json Rules(int delayStartGame) {
  // The extra braces around the component make an array of one object; without them the list of
  // key and value pairs would itself become an object.
  return {{"name", "Rules"},
          {"components", {{{"type", "RuleManager"}, {"delayStartGame", delayStartGame}}}}};
}

/// A small box dropped from height above a point (or resting there when height is 0).
json Crate(const std::string& name, engine::Vec3 at) {
  // The given point is the middle of the crate's underside: the body sits half of its 0.5 m box
  // higher, so y = 0 rests it on a layer whose top is at 0.
  return {{"name", name},
          {"position", {at.x, at.y + 0.25f, at.z}},
          {"components",
           {{{"type", "BoxCollider"}, {"size", {0.5, 0.5, 0.5}}},
            {{"type", "Rigidbody"}, {"mass", 1}}}}};
}

// Builds scenes from JSON and finds their objects again by path; tests that load in a loop fetch
// layers and tiles anew after loading instead of keeping pointers from the scene before.
class HexFloorTest : public ::testing::Test {
 protected:
  /// Loads a scene of these root objects; the floor objects go below a walkable surface.
  void Load(const json& floorLayers, json others = json::array()) {
    json objects = json::array();
    // The lookups below prefix their paths with this object's name. The other objects stay at the
    // root and are found by their bare names.
    objects.push_back({{"name", "Floor"},
                       {"components", {{{"type", "NavMeshSurface"}}}},
                       {"children", floorLayers}});
    for (const json& o : others)
      objects.push_back(o);
    game.LoadText("HexFloor", json{{"objects", objects}}.dump());
  }
  hexLayerScript* LayerNamed(const std::string& name) {
    return game.world().Find("Floor/" + name)->GetComponent<hexLayerScript>();
  }
  // Looks the tile up by name rather than in layer->tiles(), which shrinks as tiles give way, so
  // an index keeps meaning the same tile throughout a test, even after the tile has gone.
  TileEvaporateScript* Tile(const std::string& layer, int index) {
    return game.world()
        .Find("Floor/" + layer + "/Tile " + std::to_string(index))
        ->GetComponent<TileEvaporateScript>();
  }
  // Asks the layer's own list, not the tile's flags, because that list is what bots are sent over.
  static bool Intact(const hexLayerScript* layer, const TileEvaporateScript* tile) {
    for (const auto& t : layer->tiles())
      if (t == tile) return true;
    return false;
  }
  // A tile that has gone keeps its object, so its position and material can still be read. What
  // changes is that nothing can stand on it, it is not drawn, and its obstacle cuts the navmesh.
  static bool Gone(TileEvaporateScript* tile) {
    return tile->GetComponent<engine::Collider>() == nullptr && !tile->_renderer()->enabled() &&
           tile->GetComponent<engine::NavMeshObstacle>()->enabled();
  }
  engine::NavigationWorld& navigation() {
    return game.world().GetSystem<engine::NavigationWorld>();
  }
  /// Whether the navmesh still reaches the top of a tile (within 0.5 m of its centre).
  bool Walkable(const engine::Vec3& top) {
    // A successful sample may lie beside the point asked for, for instance on a neighbouring tile,
    // so the horizontal distance has to be checked as well.
    engine::Vec3 onMesh;
    return navigation().SamplePosition(top, &onMesh) &&
           engine::HorizontalLength(onMesh - top) < 0.5f;
  }
  RuleManager* rules() { return RuleManager::instance.get(); }
  // Needs a scene with Rules(). The assertion ends only this helper, not the calling test, so
  // after a timeout the test carries on and reports further failures.
  void RunUntilStarted() {
    ASSERT_TRUE(game.world().RunUntil([&] { return rules()->isGameStarted(); }, 600));
  }

  testing_support::GameWorld game;
};

}  // namespace

TEST_F(HexFloorTest, ALayerScattersItsRareColoursByItsSize) {
  struct Case {
    // Worked out for 30 tiles: a = 3, so 3 to 8 of the rarest and 6 to 14 of the rare colour. For
    // 9 tiles a tenth rounds down to 0 and the whole layer is common.
    int tiles;
    int rarestMin, rarestMax, rareMin, rareMax;
  };
  // A tenth of the layer, a, allows a to 3a - 1 tiles of the rarest colour and 2a to 5a - 1 of
  // the rare one: none under ten tiles.
  const Case cases[] = {{9, 0, 0, 0, 0}, {10, 1, 2, 2, 4}, {30, 3, 8, 6, 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tiles) + " tiles");
    std::set<int> rarestSeen, rareSeen;
    std::set<std::vector<int>> layouts;
    for (unsigned seed = 1; seed <= 40; ++seed) {
      // Seeded before loading, so that draws made while the scene loads or in its first frame all
      // follow from this seed.
      engine::Random::InitState(seed);
      std::vector<engine::Vec2> centres;
      for (int i = 0; i < c.tiles; ++i)
        centres.push_back({i * 2.0f, 0.0f});
      Load(json::array({Layer("Layer", centres, 3.0f)}));
      game.world().Frame();
      const hexLayerScript* layer = LayerNamed("Layer");
      ASSERT_EQ(layer->tiles().size(), static_cast<size_t>(c.tiles));
      EXPECT_FLOAT_EQ(layer->height(), 2.75f) << "the first tile's centre";
      std::map<int, int> count;
      std::vector<int> layout;
      std::set<const engine::Material*> materials;
      for (int i = 0; i < c.tiles; ++i) {
        // Reads the shared material itself: the set of pointers below shows how many materials the
        // layer really uses.
        const engine::Material* m = Tile("Layer", i)->_renderer()->sharedMaterial();
        materials.insert(m);
        const int colour = m->color == kRarest ? 2 : m->color == kRare ? 1 : 0;
        // Code 0 is also the fallback for an unknown colour, so it must be confirmed as the common
        // one.
        ASSERT_TRUE(colour != 0 || m->color == kCommon);
        ++count[colour];
        layout.push_back(colour);
      }
      EXPECT_GE(count[2], c.rarestMin);
      EXPECT_LE(count[2], c.rarestMax);
      EXPECT_GE(count[1], c.rareMin);
      EXPECT_LE(count[1], c.rareMax);
      EXPECT_LE(materials.size(), 3u) << "tiles of one colour share one material";
      rarestSeen.insert(count[2]);
      rareSeen.insert(count[1]);
      layouts.insert(layout);
    }
    // Over forty draws every allowed count turns up, and the rare tiles move around.
    EXPECT_EQ(rarestSeen.size(), static_cast<size_t>(c.rarestMax - c.rarestMin + 1));
    // Together with the range checks on each draw, the number of distinct counts proves that none
    // is left out: for 30 tiles the rare colour must show all 9 counts from 6 to 14.
    EXPECT_EQ(rareSeen.size(), static_cast<size_t>(c.rareMax - c.rareMin + 1));
    // Nine tiles are all common and have a single layout, so only the larger layers can vary.
    // Requiring more than 30 of 40 leaves room for chance repeats.
    if (c.tiles >= 10) {
      EXPECT_GT(layouts.size(), 30u);
    }
  }
}

TEST_F(HexFloorTest, ATileTouchedDuringTheCountDownGivesWayInTheFirstRunningFrame) {
  const auto board = Board(1);
  Load(json::array({Layer("Layer", board, 0.0f)}),
       json::array({Rules(0), Crate("Crate", {0, 0, 0})}));
  hexLayerScript* layer = LayerNamed("Layer");
  TileEvaporateScript* centre = Tile("Layer", 3);
  ASSERT_EQ(centre->transform()->position(), engine::Vec3(0, -0.25f, 0));
  const engine::Vec3 top{0, 0, 0};
  // Even with a start delay of 0 the level is not yet running after five frames, so the touch can
  // only be noted here, not acted on.
  game.world().RunFrames(5);
  EXPECT_TRUE(centre->scheduleDispose) << "the crate landed during the count-down";
  EXPECT_TRUE(Intact(layer, centre));

  RunUntilStarted();
  EXPECT_FALSE(centre->isDisposed) << "the start comes after this frame's updates";
  game.world().Frame();
  EXPECT_TRUE(centre->isDisposed && centre->hasCollided);
  EXPECT_FALSE(centre->scheduleDispose);
  EXPECT_FALSE(Intact(layer, centre)) << "bots stop choosing it at once";
  EXPECT_EQ(layer->tiles().size(), board.size() - 1);
  EXPECT_EQ(Tile("Layer", 0)->isDisposed, false) << "its neighbours were not touched";

  // It dips, whitens and rises again over half a second, then goes.
  const float startY = -0.25f;
  // At 60 frames a second this is 15 frames after the tile gave way; the 14 and the single frame
  // that follow make 30, which pins the end of the sequence to one exact frame.
  game.RunSeconds(0.25);
  // The lowest point comes halfway. The rise then covers 0.04 m, which leaves the tile 0.005 m
  // above where it began.
  EXPECT_NEAR(centre->transform()->localPosition().y, startY - 0.035f, 1e-4f);
  game.world().RunFrames(14);
  EXPECT_FALSE(Gone(centre));
  EXPECT_TRUE(Walkable(top));
  game.world().Frame();
  EXPECT_TRUE(Gone(centre)) << "0.5 s after it started to give way";
  EXPECT_NEAR(centre->transform()->localPosition().y, startY + 0.005f, 1e-4f);
  const engine::Color colour = centre->_renderer()->sharedMaterial()->color;
  EXPECT_NEAR(colour.r + colour.g + colour.b, 3.0f, 1e-3f) << "white";
  // Seven tiles are too few for rare colours, so the whole layer began in the common colour and
  // shared one material. A different pointer here therefore means the tile was given its own copy.
  EXPECT_NE(centre->_renderer()->sharedMaterial(), Tile("Layer", 0)->_renderer()->sharedMaterial())
      << "only its own copy of the material whitened";

  // The obstacle was switched on in the frame before; the navmesh is asked only after one more
  // frame has run.
  game.world().Frame();
  EXPECT_FALSE(Walkable(top)) << "the navmesh has a hole where it stood";
  // Tile 0 adjoins the centre, so this shows that the hole does not spread to a neighbour.
  EXPECT_TRUE(Walkable(engine::Vec3(Board(1)[0].x, 0, Board(1)[0].y)));
  game.RunSeconds(1.0);
  EXPECT_LT(game.world().Find("Crate")->transform()->position().y, -2.0f) << "the crate fell";
}

TEST_F(HexFloorTest, TwoContactsInOneInstantStartOneSequence) {
  struct Case {
    const char* name;
    bool duringCountDown;
  };
  // The crates reach from 0.2 to 0.7 m on either side of the middle, so both land on the centre
  // tile without touching each other.
  for (const Case c : {Case{"during the count-down", true}, Case{"while the level runs", false}}) {
    SCOPED_TRACE(c.name);
    Load(json::array({Layer("Layer", Board(1), 0.0f)}),
         json::array({Rules(0), Crate("Left", {-0.45f, c.duringCountDown ? 0.0f : 1.0f, 0}),
                      Crate("Right", {0.45f, c.duringCountDown ? 0.0f : 1.0f, 0})}));
    TileEvaporateScript* centre = Tile("Layer", 3);
    if (!c.duringCountDown) {
      // Hold the crates until the level runs, then let both fall together.
      for (const char* crate : {"Left", "Right"})
        game.world().Find(crate)->GetComponent<engine::Rigidbody>()->set_isKinematic(true);
      RunUntilStarted();
      for (const char* crate : {"Left", "Right"})
        game.world().Find(crate)->GetComponent<engine::Rigidbody>()->set_isKinematic(false);
    }
    // The first case has to sit out the rest of the count-down. In the second, a fall of 1 m takes
    // about 0.45 s, so 0.6 s is enough for the landing.
    game.RunSeconds(c.duringCountDown ? 1.5 : 0.6);
    ASSERT_TRUE(centre->isDisposed);
    centre->Dispose();  // and a late call changes nothing either
    game.RunSeconds(1.0);
    EXPECT_TRUE(Gone(centre));
    // One sequence ends 0.005 m above the start; a second one would move the tile again, by far
    // more than this tolerance.
    EXPECT_NEAR(centre->transform()->localPosition().y, -0.25f + 0.005f, 1e-4f)
        << "one dip and one rise";
    EXPECT_EQ(LayerNamed("Layer")->tiles().size(), 6u);
  }
}

TEST_F(HexFloorTest, ATileTouchedAfterTheFinishStays) {
  Load(json::array({Layer("Layer", Board(1), 0.0f)}),
       json::array({Rules(0), Crate("Crate", {0, 1.0f, 0})}));
  auto* crate = game.world().Find("Crate")->GetComponent<engine::Rigidbody>();
  // Held in the air until the level has finished; otherwise it would land while tiles still give
  // way.
  crate->set_isKinematic(true);
  RunUntilStarted();
  rules()->EndGame();
  ASSERT_TRUE(rules()->isGameFinished());
  crate->set_isKinematic(false);
  // Far longer than the fall and the half-second sequence together, so a tile that was going to
  // give way would be gone by now.
  game.RunSeconds(3.0);
  TileEvaporateScript* centre = Tile("Layer", 3);
  EXPECT_TRUE(centre->scheduleDispose) << "the touch is noted";
  EXPECT_FALSE(centre->isDisposed);
  EXPECT_FALSE(Gone(centre));
  EXPECT_TRUE(Intact(LayerNamed("Layer"), centre));
  EXPECT_NEAR(crate->transform()->position().y, 0.25f, 0.02f) << "the crate rests on it";
}

TEST_F(HexFloorTest, BotsAreSentOverIntactTilesUntilNoneIsLeft) {
  const auto board = Board(2);
  Load(json::array({Layer("Layer", board, 5.0f)}), json::array({Rules(0)}));
  game.world().Frame();
  hexLayerScript* layer = LayerNamed("Layer");
  // A bot finds the layer through the tile it stands on.
  const IHexTile* underfoot = Tile("Layer", 5)->gameObject()->GetComponent<IHexTile>();
  ASSERT_NE(underfoot, nullptr);
  // The cast turns the layer into the interface type first, so that two pointers of the same type
  // are compared.
  EXPECT_EQ(underfoot->walkableLayer(), static_cast<IHexLayer*>(layer));
  // No frame runs before the list is read again, so the layer has to drop each tile within the
  // call itself. Of 19 tiles, 7 remain.
  for (int i = 0; i < 12; ++i)
    Tile("Layer", i)->Dispose();

  // Every place lies within 1 m of an intact tile's centre, at the height of the centres.
  std::set<int> chosen;
  for (int draw = 0; draw < 400; ++draw) {
    const engine::Vec3 p = layer->GetWalkablePosition({50, 0, -50});
    EXPECT_FLOAT_EQ(p.y, 4.75f);
    int nearest = -1;
    float distance = 1e9f;
    for (const auto& tile : layer->tiles()) {
      const float d = engine::HorizontalLength(p - tile->transform()->position());
      if (d < distance) {
        distance = d;
        // Skips the five characters of "Tile " to get the index. Centres are about 1.73 m apart,
        // so a place up to 1 m from one tile may be credited to its neighbour; with 400 draws over
        // 7 tiles each still turns up.
        nearest = std::stoi(tile->gameObject()->name().substr(5));
      }
    }
    ASSERT_LE(distance, 1.0f + 1e-5f) << "within 1 m of an intact tile";
    chosen.insert(nearest);
  }
  EXPECT_EQ(chosen.size(), board.size() - 12) << "spread over every tile left";

  // The asking bot's position does not matter: the same draws give the same places.
  engine::Random::InitState(7);
  const engine::Vec3 a = layer->GetWalkablePosition({0, 0, 0});
  engine::Random::InitState(7);
  EXPECT_EQ(layer->GetWalkablePosition({-30, 8, 12}), a);

  for (int i = 12; i < static_cast<int>(board.size()); ++i)
    Tile("Layer", i)->Dispose();
  EXPECT_TRUE(layer->tiles().empty());
  // With no tile left the answer is the world origin, not a point at the layer's height, so it
  // does not stand for a place on the floor.
  for (const engine::Vec3 c : {engine::Vec3(0, 0, 0), engine::Vec3(3, 5, -7)})
    EXPECT_EQ(layer->GetWalkablePosition(c), engine::Vec3(0, 0, 0));
}

TEST_F(HexFloorTest, ABotWalkedByItsAgentWearsTheFloorAwayBehindIt) {
  // A capsule on a navigation agent (its body kinematic while the agent walks it) crosses a
  // board of 19 tiles from one side to the other.
  json bot = {
      {"name", "Bot"},
      {"position", {-3.0f, 0.0f, 0.0f}},
      {"components",
       {{{"type", "CapsuleCollider"}, {"center", {0, 0.78, 0}}, {"radius", 0.34}, {"height", 1.56}},
        {{"type", "Rigidbody"}, {"freezeRotationX", true}, {"freezeRotationZ", true}},
        {{"type", "NavMeshAgent"}, {"speed", 4}, {"acceleration", 40}, {"radius", 0.4}}}}};
  Load(json::array({Layer("Layer", Board(2), 0.0f)}), json::array({Rules(0), bot}));
  auto* agent = game.world().Find("Bot")->GetComponent<engine::NavMeshAgent>();
  RunUntilStarted();
  ASSERT_TRUE(agent->isOnNavMesh());
  const int before = static_cast<int>(LayerNamed("Layer")->tiles().size());
  ASSERT_TRUE(agent->SetDestination({3.0f, 0.0f, 0.0f}));
  // The way is 6 m, 1.5 s at full speed, which leaves time to speed up and brake. A straight line
  // crosses tiles at x = -3, 0 and 3 and runs along the edge between two at x = -1.5 and 1.5, so
  // it touches up to 7.
  game.RunSeconds(2.5);
  const int after = static_cast<int>(LayerNamed("Layer")->tiles().size());
  EXPECT_GE(before - after, 3) << "each tile it crossed gave way";
  EXPECT_LE(before - after, 10) << "and only those along its way";
  // Only one of the two places has to be cut, since the bot may pass the column at x = -1.5 on
  // either side of the shared edge.
  EXPECT_FALSE(Walkable({-1.5f, 0.0f, 0.866f}) && Walkable({0.0f, 0.0f, 0.0f}))
      << "the way it came is cut out of the navmesh";
}

TEST_F(HexFloorTest, ALayersDecorationsTakeItsColourInMaterialsOfTheirOwn) {
  json layer = Layer("Layer", Board(0), 0.0f);
  const json post = {{"type", "colorSynchronizerScript"}, {"copyMaterial", {{"material", "Post"}}}};
  auto decoration = [&](const std::string& name) {
    return json{{"name", name},
                {"components",
                 {{{"type", "MeshFilter"}, {"mesh", {{"primitive", "Cube"}}}},
                  {{"type", "MeshRenderer"}, {"sharedMaterial", {{"material", "Post"}}}},
                  post}}};
  };
  layer["children"].push_back(decoration("PostA"));
  layer["children"].push_back(decoration("PostB"));
  Load(json::array({layer}), json::array({decoration("Outside")}));
  auto* a = game.world().Find("Floor/Layer/PostA")->GetComponent<colorSynchronizerScript>();
  auto* b = game.world().Find("Floor/Layer/PostB")->GetComponent<colorSynchronizerScript>();
  auto* outside = game.world().Find("Outside")->GetComponent<colorSynchronizerScript>();
  // Checked straight after loading, without running a frame: the decorations must already have
  // taken the layer's StartColor by then.
  for (const colorSynchronizerScript* s : {a, b}) {
    EXPECT_FLOAT_EQ(s->normalColor.r, 0.3f);
    EXPECT_FLOAT_EQ(s->normalColor.g, 0.9f);
    EXPECT_FLOAT_EQ(s->normalColor.b, 0.4f);
    EXPECT_GE(s->normalColor.a, 0.0f);
    EXPECT_LE(s->normalColor.a, 255.0f) << "alpha counts to 255";
    EXPECT_EQ(s->GetComponent<engine::Renderer>()->sharedMaterial(), s->tileMaterial.get());
    EXPECT_EQ(s->tileMaterial->color, s->normalColor);
  }
  EXPECT_NE(a->tileMaterial.get(), b->tileMaterial.get());
  EXPECT_NE(a->normalColor.a, b->normalColor.a) << "each draws its own alpha";
  EXPECT_FLOAT_EQ(outside->normalColor.r, outside->copyMaterial->color.r)
      << "outside any layer the copy keeps its colour";

  // Enabled again, it makes a fresh copy.
  const engine::Material* first = a->tileMaterial.get();
  a->set_enabled(false);
  a->set_enabled(true);
  EXPECT_NE(a->tileMaterial.get(), first);
}

TEST_F(HexFloorTest, ALayerItCannotPaintIsAContentError) {
  struct Case {
    const char* name;
    json layer;
    std::string message;
  };
  // Layer() writes an empty list of children; erasing the key gives a layer without any.
  json empty = Layer("Layer", {}, 0.0f);
  empty.erase("children");
  json noMaterial = Layer("Layer", Board(0), 0.0f);
  noMaterial["components"][0].erase("hexMaterial");
  // The case names mark the two sides of the limit at ten tiles, from which three colours are
  // needed instead of one; the boards themselves hold 19 and 7 tiles.
  const Case cases[] = {
      {"no tiles", empty,
       "scenes/HexFloor.json: /Floor/Layer/hexLayerScript: expected at least one tile below"},
      {"ten tiles, two colours", Layer("Layer", Board(2), 0.0f, {kCommon, kRare}),
       "scenes/HexFloor.json: /Floor/Layer/hexLayerScript/starColors: expected 3 or more "
       "colours for a layer of 19 tiles"},
      {"nine tiles, no colour", Layer("Layer", Board(1), 0.0f, {}),
       "scenes/HexFloor.json: /Floor/Layer/hexLayerScript/starColors: expected 1 or more "
       "colours for a layer of 7 tiles"},
      {"no material", noMaterial,
       "scenes/HexFloor.json: /Floor/Layer/hexLayerScript/hexMaterial: expected a material"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stays outside the try block because loading is expected to succeed; the error belongs to the
    // layer's first frame.
    Load(json::array({c.layer}));
    try {
      game.world().Frame();
      // Without this a frame that throws nothing would let the case pass unnoticed.
      ADD_FAILURE() << "no content error";
    } catch (const engine::ContentError& e) {
      // The whole text is compared, so the scene name given in Load and the object path down to
      // the faulty field are part of what is checked.
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}
