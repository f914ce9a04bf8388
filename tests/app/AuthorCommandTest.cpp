// hatrush author on a level file: the start grid's positions, the way path's item order and the
// spawner's grid are written into the file, nothing else in it changes, and a component it
// cannot write back is a clear error.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>

#include "app/AuthorCommand.h"
#include "platform/data/ContentError.h"
#include "tests/support/TempAssets.h"

namespace {

// Laid out so that shortcuts show. The grid hangs under a parent that is itself raised, so local
// and world positions differ, and Way_B sits one level deeper than the other way items, so looking
// at direct children alone would miss it. The description, radius and boostSpeed are there to be
// left untouched.
const char* kLevel = R"({
  "description": "a level to author",
  "objects": [
    { "name": "Start", "position": [0, 1, 0], "children": [
      { "name": "Grid", "position": [2, 0, 10], "components": [
          { "type": "SpawnZone", "radius": 2.5, "offsetX": [2.5, 0, 0] }] } ] },
    { "name": "Course", "components": [{ "type": "WayPath" }], "children": [
      { "name": "Way_A", "components": [{ "type": "WayItem" }], "children": [
          { "name": "P", "components": [{ "type": "WayPoint", "radius": 2 }] }] },
      { "name": "Section", "children": [
        { "name": "Way_B", "components": [{ "type": "WayItem" }], "children": [
            { "name": "P", "components": [{ "type": "WayPoint" }] }] } ] },
      { "name": "Way_C", "components": [{ "type": "WayItem" }], "children": [
          { "name": "P", "components": [{ "type": "WayPoint" }] }] } ] },
    { "name": "Bots", "components": [{ "type": "EnemyManager", "boostSpeed": 1.5 }] }
  ]
})";

// A missing or malformed file makes the parser throw, which fails the calling test.
nlohmann::json ReadJson(const std::filesystem::path& p) {
  std::ifstream in(p);
  return nlohmann::json::parse(in);
}

// Returns the raw text, not parsed JSON, so that a change of layout or key order counts as a
// difference too.
std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The scene file as it stands, and as it stands after authoring it once more: the same when
/// authoring is idempotent.
std::pair<std::string, std::string> AuthoredTwice(const std::filesystem::path& assets,
                                                  const std::string& scene) {
  // Has to be read before the second run, which writes to the same file. The caller must already
  // have authored the scene once, or this would be the handwritten text and differ from the
  // result.
  const std::string before = ReadText(assets / ("scenes/" + scene + ".json"));
  std::FILE* again = std::tmpfile();
  const int status = app::AuthorScene(scene, assets, again);
  std::fclose(again);
  EXPECT_EQ(status, 0);
  return {before, ReadText(assets / ("scenes/" + scene + ".json"))};
}

}  // namespace

TEST(AuthorCommand, WritesTheGridTheWayItemsAndTheSpawnersGridIntoTheLevelFile) {
  testing_support::TempDir assets;
  assets.Write("scenes/Level_9.json", kLevel);
  std::FILE* out = std::tmpfile();
  ASSERT_EQ(app::AuthorScene("Level_9", assets.path(), out), 0);
  std::fclose(out);

  const nlohmann::json level = ReadJson(assets.path() / "scenes/Level_9.json");
  EXPECT_EQ(level["description"], "a level to author");
  const nlohmann::json& zone = level["objects"][0]["children"][0]["components"][0];
  EXPECT_EQ(zone["radius"], 2.5) << "the other fields stay";
  // An ASSERT, because indexing a const JSON array past its end is undefined. The 32 places are
  // enough for the player and the 31 bots that the command line allows at most.
  ASSERT_EQ(zone["positions"].size(), 32u);
  // The zone stands at (2, 1, 10): rows of two from x = 2 and 4.5, the first at z = 12.5.
  EXPECT_EQ(zone["positions"][0], nlohmann::json::array({2.0, 1.0, 12.5}));
  // The second place in a row is shifted by offsetX: 2 + 2.5 = 4.5, with the same z.
  EXPECT_EQ(zone["positions"][1], nlohmann::json::array({4.5, 1.0, 12.5}));
  // The third place opens the next row: x is back at 2, and z goes from 10 + 2.5 to 10 - 2.5, one
  // row on each side of the zone's own z.
  EXPECT_EQ(zone["positions"][2], nlohmann::json::array({2.0, 1.0, 7.5}));
  // The search goes depth first: Way_B is listed when Section is reached, before Way_C, and its
  // path includes Section.
  EXPECT_EQ(level["objects"][1]["components"][0]["wayItems"],
            nlohmann::json::array({"/Course/Way_A", "/Course/Section/Way_B", "/Course/Way_C"}))
      << "every way item, in scene order";
  // The EnemyManager came without a spawnZone. The field is added as the path from the scene's
  // root to the object that holds the zone.
  EXPECT_EQ(level["objects"][2]["components"][0]["spawnZone"], "/Start/Grid");
  EXPECT_EQ(level["objects"][2]["components"][0]["boostSpeed"], 1.5);

  // The file reads back as the same level: running the tools again changes nothing.
  const auto [before, after] = AuthoredTwice(assets.path(), "Level_9");
  EXPECT_EQ(before, after);
  // Looked up in the text because parsed JSON no longer shows the layout. An ordinary indented
  // dump would put each number on a line of its own.
  EXPECT_NE(after.find("[2.0, 1.0, 12.5]"), std::string::npos) << "numbers on one line";
}

TEST(AuthorCommand, AGridInsideAPrefabCannotBeWrittenBackAndSaysWhere) {
  testing_support::TempDir assets;
  assets.Write("prefabs/StartGrid.json", R"({ "description": "a grid", "root": { "name": "Grid",
      "components": [{ "type": "SpawnZone" }] } })");
  // The scene gives the instance a name, so /Start/Grid can be found, but the SpawnZone is
  // declared in the prefab's file. The scene file therefore has no component entry that could take
  // the positions.
  assets.Write("scenes/Level_9.json", R"({ "objects": [
      { "name": "Start", "children": [{ "prefab": "StartGrid", "name": "Grid" }] } ] })");
  try {
    app::AuthorScene("Level_9", assets.path(), stdout);
    ADD_FAILURE() << "wrote into a prefab instance";
  } catch (const engine::ContentError& e) {
    EXPECT_STREQ(e.what(),
                 "scenes/Level_9.json: /Start/Grid: SpawnZone: expected the object in the scene "
                 "file itself (not inside a prefab)");
  }
}

TEST(AuthorCommand, AnUnknownSceneExitsWith2) {
  testing_support::TempDir assets;
  assets.Write("scenes/Level_9.json", kLevel);
  // An unknown scene is reported through the returned status, while a scene that exists but cannot
  // be authored throws a ContentError. A caller has to deal with both.
  EXPECT_EQ(app::AuthorScene("Level_8", assets.path(), stdout), 2);
}

namespace {

/// A level with a wall belt of three walls whose shapes are prefabs: two easy ones (or one,
/// with single), one medium and one hard.
void WriteBeltLevel(testing_support::TempDir& assets, bool single) {
  for (const char* name : {"ShapeA", "ShapeB", "ShapeM", "ShapeH"}) {
    assets.Write(std::string("prefabs/") + name + ".json",
                 std::string(R"({ "root": { "name": ")") + name + R"(" } })");
  }
  const std::string easy = single ? R"([{ "prefab": "ShapeA" }])"
                                  : R"([{ "prefab": "ShapeA" }, { "prefab": "ShapeB" }])";
  // With difficulty 1 the belt draws on the easy list alone. The medium and hard shapes are there
  // so that a wall taken from the wrong list would show up by its name.
  assets.Write("scenes/Level_9.json", R"({ "objects": [
    { "name": "Course", "children": [
      { "name": "Belt", "position": [0, 1, 0], "components": [{ "type": "TetrisWallScript",
          "WallDifficultyEasy": )" + easy +
                                          R"(,
          "WallDifficultyMedium": [{ "prefab": "ShapeM" }],
          "WallDifficultyHard": [{ "prefab": "ShapeH" }],
          "numberOfObjs": 3, "length": 12, "radius": 1.5, "speed": 2, "difficulty": 1 }] } ] } ] })");
}

}  // namespace

TEST(AuthorCommand, BuildsTheWallBeltIntoTheLevelFileAsPrefabInstancesOnMovingHolders) {
  testing_support::TempDir assets;
  WriteBeltLevel(assets, false);
  std::FILE* out = std::tmpfile();
  ASSERT_EQ(app::AuthorScene("Level_9", assets.path(), out), 0);
  std::fclose(out);
  const nlohmann::json level = ReadJson(assets.path() / "scenes/Level_9.json");
  const nlohmann::json& belt = level["objects"][0]["children"][0];
  ASSERT_EQ(belt["children"].size(), 3u);
  const char* expected[] = {"ShapeA", "ShapeB", "ShapeA"};  // two shapes: they take turns
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const nlohmann::json& holder = belt["children"][i];
    EXPECT_EQ(holder["name"], "offset");
    const nlohmann::json& mover = holder["components"][0];
    EXPECT_EQ(mover["type"], "ConveyorLoopMover");
    // The walls are spread evenly round the loop: 0, 1/3 and 2/3 for three walls. Thirds have no
    // exact binary value, hence the tolerance.
    EXPECT_NEAR(mover["progress"].get<double>(), i / 3.0, 1e-6);
    EXPECT_EQ(mover["length"], 12.0);
    EXPECT_EQ(mover["radius"], 1.5);
    EXPECT_EQ(holder["children"][0]["prefab"], expected[i]);
    // The height of 1.5 equals the belt's radius, so the wall stands that far from its moving
    // holder, not at the holder's centre.
    EXPECT_EQ(holder["children"][0]["position"], nlohmann::json::array({0.0, 1.5, 0.0}));
  }
  // The walls take the easy shapes 0, 1, 0 in turn, so the index left behind is 0, that of ShapeA.
  EXPECT_EQ(belt["components"][0]["prevSpawnedWall_Index"], 0) << "the last wall placed";

  // The stored belt loads as a level; authoring it again builds the same belt.
  const auto [before, after] = AuthoredTwice(assets.path(), "Level_9");
  // The second run has to replace the three holders. Adding to them would leave six children and a
  // different text.
  EXPECT_EQ(before, after);
}

TEST(AuthorCommand, ABeltOfSeveralWallsWithASingleShapeIsAContentErrorNamingTheBelt) {
  testing_support::TempDir assets;
  // Leaves only ShapeA in the easy list, so each pair of neighbours among the three walls would
  // match. The shapes of the other difficulties do not help.
  WriteBeltLevel(assets, true);
  try {
    app::AuthorScene("Level_9", assets.path(), stdout);
    ADD_FAILURE() << "built a belt whose neighbours must share a shape";
  } catch (const engine::ContentError& e) {
    EXPECT_STREQ(e.what(),
                 "scenes/Level_9.json: /Course/Belt/TetrisWallScript: expected at least two "
                 "wall shapes for the belt's difficulty: 3 walls on the belt and no two "
                 "neighbours may share a shape");
  }
}
