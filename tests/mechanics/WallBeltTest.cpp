// The wall belt, built as the level author builds it: walls spread evenly round the loop, each
// standing radius metres up in a moving holder, never two neighbours of one shape; a belt of
// difficulty none gets empty holders; a list that cannot give a wall a different neighbour,
// or a missing list, builds nothing.
#include <gtest/gtest.h>

#include <string>

#include "mechanics/TetrisWallScript.h"
#include "platform/animation/ConveyorLoopMover.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "tests/support/GameWorld.h"

namespace {

// Three easy shapes, one medium and two hard ones stand aside as templates; the belt is 20 m
// long with turns of 2 m, at the origin, facing +z.
std::string Level(int walls, int difficulty, const char* easy = R"(["/Shapes/A", "/Shapes/B",
    "/Shapes/C"])") {
  // The JSON is cut at three places to take the arguments. The easy argument is pasted in as raw
  // JSON, so it must be a complete array; passing [] gives the belt an empty easy list. The medium
  // and hard lists are the same at every call, with one and two shapes. The belt starts with a
  // child, Leftover, which shows whether Generate cleared the old children.
  return std::string(R"({ "objects": [
    { "name": "Shapes", "position": [50, 0, 0], "children": [
        { "name": "A" }, { "name": "B" }, { "name": "C" }, { "name": "M" },
        { "name": "H1" }, { "name": "H2" } ] },
    { "name": "Belt", "components": [{ "type": "TetrisWallScript",
        "WallDifficultyEasy": )") +
         easy + R"(, "WallDifficultyMedium": ["/Shapes/M"],
        "WallDifficultyHard": ["/Shapes/H1", "/Shapes/H2"],
        "numberOfObjs": )" +
         std::to_string(walls) + R"(, "length": 20, "radius": 2, "speed": 3,
        "difficulty": )" +
         std::to_string(difficulty) + R"( }],
      "children": [{ "name": "Leftover" }] } ] })";
}

// Keeps one world and a pointer to the belt found in it. The tests call Load first, then Generate,
// and read the result back through Holder and ShapeOn.
class WallBeltTest : public ::testing::Test {
 protected:
  // The difficulty is the number of a WallDifficulty: 0 is none, 1 easy, 2 medium and 3 hard.
  void Load(int walls, int difficulty) {
    game.LoadText("Belt", Level(walls, difficulty));
    // Looked up after every load, because a pointer kept from an earlier level would not be the
    // belt under test.
    belt = engine::FindObjectOfType<TetrisWallScript>();
  }
  engine::GameObject* Holder(int i) const { return belt->transform()->GetChild(i)->gameObject(); }
  // Gives an empty string for a holder without a child. A name without "(Clone)" comes back whole,
  // since find then returns npos and substr takes everything.
  std::string ShapeOn(int i) const {
    const engine::Transform* holder = belt->transform()->GetChild(i);
    if (!holder->childCount()) return "";
    std::string name = holder->GetChild(0)->gameObject()->name();
    return name.substr(0, name.find("(Clone)"));  // the template the copy was made from
  }

  testing_support::GameWorld game;
  // Not owned: it points into the world held by game and is null until Load has run.
  TetrisWallScript* belt = nullptr;
};

}  // namespace

TEST_F(WallBeltTest, FourWallsRideAtProgressNoughtAQuarterAHalfAndThreeQuarters) {
  Load(4, 1);
  belt->Generate();
  ASSERT_EQ(belt->transform()->childCount(), 4) << "the leftover child is cleared";
  // Perimeter 4π + 32, straight runs of 16 m: a quarter of the loop is 11.14 m of run.
  const float progress[] = {0.0f, 0.25f, 0.5f, 0.75f};
  // The child index stands for the order round the loop: wall i of n is expected at progress i /
  // n.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    engine::GameObject* holder = Holder(i);
    EXPECT_EQ(holder->name(), "offset");
    auto* mover = holder->GetComponent<engine::ConveyorLoopMover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_FLOAT_EQ(mover->progress, progress[i]);
    EXPECT_FLOAT_EQ(mover->length, 20.0f);
    EXPECT_FLOAT_EQ(mover->radius, 2.0f);
    EXPECT_FLOAT_EQ(mover->speed, 3.0f);
    const engine::Transform* wall = holder->transform()->GetChild(0);
    EXPECT_EQ(wall->localPosition(), (engine::Vec3{0, 2, 0})) << "radius above the holder";
  }
  // The turns add up to one full circle, 2π × 2 = 12.57 m, and each straight run is 20 - 2 × 2 =
  // 16 m, so the perimeter is 44.57 m.
  const float perimeter = 4 * 3.14159265f + 32, quarter = perimeter / 4;
  // No frame has run yet, so these positions must come from Generate itself and not from the
  // movers' first update.
  EXPECT_NEAR(Holder(0)->transform()->position().z, -8.0f, 1e-3f) << "placed at once: back end";
  // The top run starts at z = -8, so a quarter of the loop ends at -8 + 11.14 = 3.14, still short
  // of the turn at 8.
  EXPECT_NEAR(Holder(1)->transform()->position().z, -8.0f + quarter, 1e-3f) << "top run";
  // Half the loop is 22.28 m: 16 m of top run and 6.28 m of front turn, which ends just where the
  // bottom run begins. That is why this holder is already upside down.
  EXPECT_NEAR(Holder(2)->transform()->position().z, 8.0f, 1e-3f) << "at the front end";
  // The bottom run goes back towards -z, so the last quarter is subtracted: 8 - 11.14 = -3.14.
  EXPECT_NEAR(Holder(3)->transform()->position().z, 8.0f - quarter, 1e-3f) << "bottom run";
  EXPECT_GT(Holder(1)->transform()->up().y, 0.999f) << "upright on the top run";
  EXPECT_LT(Holder(2)->transform()->up().y, -0.999f) << "turned over at the front end";
  EXPECT_LT(Holder(3)->transform()->up().y, -0.999f) << "upside down on the bottom run";
}

TEST_F(WallBeltTest, NoTwoNeighboursShareAShapeAndAFreshBeltStartsWithShapeNought) {
  // Six fixed seeds make the draws repeatable while still trying different sequences. With three
  // shapes and no rule against repeats, eleven neighbouring pairs would be very likely to contain
  // a match.
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random::InitState(seed);
    Load(12, 1);
    belt->Generate();
    ASSERT_EQ(belt->transform()->childCount(), 12);
    EXPECT_EQ(ShapeOn(0), "A") << "the first wall takes the stored index, 0";
    for (int i = 1; i < 12; ++i) {
      EXPECT_NE(ShapeOn(i), ShapeOn(i - 1)) << "walls " << i - 1 << " and " << i;
    }
    EXPECT_EQ(belt->placedShapes().size(), 12u);
    // After the last wall the stored previous index must have caught up with the last draw.
    EXPECT_EQ(belt->prevSpawnedWall_Index, belt->randomWall);
    EXPECT_EQ(belt->prevWallDifficulty, WallDifficulty::easy);
  }
}

TEST_F(WallBeltTest, WithDifficultyNoneEveryHolderStaysEmptyAndSaysDefaultCase) {
  Load(5, 0);
  engine::Log::Capture log;
  belt->Generate();
  ASSERT_EQ(belt->transform()->childCount(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Holder(i)->transform()->childCount(), 0);
    EXPECT_NE(Holder(i)->GetComponent<engine::ConveyorLoopMover>(), nullptr) << "it still moves";
  }
  // One message per holder, so the difficulty is looked at again for each wall.
  EXPECT_EQ(log.Count("Default case"), 5);
}

TEST_F(WallBeltTest, ListsThatCannotBuildTheBeltBuildNothing) {
  struct Case {
    const char* what;
    int walls;
    int difficulty;
    const char* easy;
    const char* log;
  };
  // Each case spoils one thing only. The first has two easy shapes but a single medium one, which
  // the belt uses. The second uses the hard list, which is long enough, so the empty easy list
  // alone must stop it: all lists are needed, whatever the difficulty.
  const Case cases[] = {
      {"one medium shape for three walls", 3, 2, R"(["/Shapes/A", "/Shapes/B"])",
       "expected at least two wall shapes"},
      {"a missing easy list", 3, 3, "[]", "Need a Flap Prefab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game.LoadText("Belt", Level(c.walls, c.difficulty, c.easy));
    belt = engine::FindObjectOfType<TetrisWallScript>();
    // The problem can be asked for before anything is built.
    EXPECT_FALSE(belt->ContentProblem().empty());
    engine::Log::Capture log;
    belt->Generate();  // returns: there is no different neighbour to draw
    EXPECT_EQ(log.Count(c.log), 1);
    ASSERT_EQ(belt->transform()->childCount(), 1);
    EXPECT_EQ(ShapeOn(0), "") << "the belt's old child is left as it was";
    EXPECT_EQ(belt->transform()->GetChild(0)->gameObject()->name(), "Leftover");
  }
  // The same one-shape medium list that failed for three walls is enough here, so the check
  // depends on the wall count as well.
  game.LoadText("Belt", Level(1, 2));
  belt = engine::FindObjectOfType<TetrisWallScript>();
  EXPECT_EQ(belt->ContentProblem(), "") << "a single wall needs no neighbour";
  belt->Generate();
  EXPECT_EQ(ShapeOn(0), "M");
}

TEST_F(WallBeltTest, DuringPlayTheWallsRideTheLoop) {
  Load(2, 3);
  belt->Generate();
  const float z0 = Holder(0)->transform()->position().z;
  // Holder 0 starts at the back end with 16 m of straight run ahead, so after 3 m it has not
  // reached the turn and all its travel shows in z. The tolerance is two frames of 0.05 m.
  game.RunSeconds(1.0);
  EXPECT_NEAR(Holder(0)->transform()->position().z - z0, 3.0f, 0.1f) << "3 m/s along the top";
}
