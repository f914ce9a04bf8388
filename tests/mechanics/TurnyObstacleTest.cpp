// The swapping obstacle holder on a turning wheel: each time it dips under the floor it drops
// its obstacle and mounts a random one of its difficulty, as the difficulty says; with
// difficulty none it only drops.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "mechanics/TurnyObstacleScript.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "tests/support/GameWorld.h"

namespace {

// A holder on a spoke of a wheel that turns 3 degrees a frame (a turn in 2 s, about x); the holder
// is 3 m from the axle, which lies at the floor's height 0, and swaps below -2 m. Three
// templates stand aside: two small ones, tilted, and a big one.
const char* kLevel = R"({ "objects": [
  { "name": "Templates", "position": [50, 0, 0], "children": [
      { "name": "Cone", "position": [0, 0.5, 0], "rotation": [0, 45, 0] },
      { "name": "Bar", "position": [0, 0.25, 0], "rotation": [0, 0, 90] },
      { "name": "Wall", "position": [0, 1, 0] } ] },
  { "name": "Wheel", "components": [{ "type": "spinnerScript", "xAngle": 3 }],
    "children": [
      { "name": "Holder", "position": [0, 3, 0],
        "components": [{ "type": "TurnyObstacleScript", "maxDistance": -2,
                         "difficulty": %DIFFICULTY%, "obstacle": "Mounted",
                         "turnyObstacleList_Easy": ["/Templates/Cone", "/Templates/Bar"],
                         "turnyObstacleList_Medium": ["/Templates/Cone", "/Templates/Bar"],
                         "turnyObstacleList_Hard": ["/Templates/Wall"] }],
        "children": [ { "name": "Mounted", "position": [0, 0.5, 0] } ] } ] } ] })";

std::string Level(int difficulty) {
  std::string text = kLevel;
  text.replace(text.find("%DIFFICULTY%"), 12, std::to_string(difficulty));
  return text;
}

class TurnyObstacleTest : public ::testing::Test {
 protected:
  void Load(WallDifficulty difficulty) {
    game.LoadText("Level", Level(static_cast<int>(difficulty)));
    holder = engine::FindObjectOfType<TurnyObstacleScript>();
  }
  /// Runs until the holder has come up above the threshold again after one dip.
  void OneDip() {
    game.world().RunUntil([&] { return holder->transform()->position().y < -2.0f; }, 240);
    game.world().RunUntil([&] { return holder->transform()->position().y >= -2.0f; }, 240);
    game.world().Frame();  // the destroys of the last frame below are done
  }
  int MountedCount() const { return holder->transform()->childCount(); }

  testing_support::GameWorld game;
  TurnyObstacleScript* holder = nullptr;
};

}  // namespace

TEST_F(TurnyObstacleTest, WithDifficultyNoneTheHolderDropsItsObstacleAndMountsNothing) {
  Load(WallDifficulty::none);
  game.RunSeconds(0.2);
  ASSERT_EQ(MountedCount(), 1) << "the obstacle placed in the level rides along";
  engine::Log::Capture log;
  OneDip();
  EXPECT_EQ(MountedCount(), 0);
  EXPECT_FALSE(holder->obstacle);
  EXPECT_GE(log.Count("Default case"), 1);
  OneDip();
  EXPECT_EQ(MountedCount(), 0);
}

TEST_F(TurnyObstacleTest, EasyObstaclesTakeTheHoldersWorldPoseAndComeUpWithIt) {
  Load(WallDifficulty::easy);
  std::set<std::string> seen;
  for (int dip = 0; dip < 8; ++dip) {
    OneDip();
    ASSERT_EQ(MountedCount(), 1) << "exactly one obstacle stays: the last one chosen";
    engine::GameObject* mounted = holder->obstacle.get();
    ASSERT_NE(mounted, nullptr);
    EXPECT_EQ(mounted->transform()->parent(), holder->transform());
    EXPECT_LT(glm::length(mounted->transform()->localPosition()), 1e-4f);
    EXPECT_LT(engine::Angle(mounted->transform()->localRotation(), engine::Quat{1, 0, 0, 0}), 0.01f)
        << "aligned to the holder, not to the template";
    const engine::GameObject* drawn =
        holder->turnyObstacleList_Easy[static_cast<size_t>(holder->randomObstacle)].get();
    EXPECT_EQ(mounted->name(), drawn->name() + "(Clone)") << "the last one drawn below";
    seen.insert(mounted->name());
  }
  EXPECT_EQ(seen.size(), 2u) << "both easy templates come up over eight dips";
}

TEST_F(TurnyObstacleTest, MediumAndHardObstaclesSitAtTheHolderInTheTemplatesLocalRotation) {
  for (WallDifficulty d : {WallDifficulty::medium, WallDifficulty::hard}) {
    testing_support::GameWorld fresh;
    fresh.LoadText("Level", Level(static_cast<int>(d)));
    auto* h = engine::FindObjectOfType<TurnyObstacleScript>();
    fresh.world().RunUntil([&] { return h->transform()->position().y < -2.0f; }, 240);
    fresh.world().RunUntil([&] { return h->transform()->position().y >= -2.0f; }, 240);
    fresh.world().Frame();
    engine::GameObject* mounted = h->obstacle.get();
    ASSERT_NE(mounted, nullptr);
    EXPECT_LT(glm::length(mounted->transform()->localPosition()), 1e-4f);
    const std::string name = mounted->name();
    const engine::GameObject* original =
        fresh.world().Find(("Templates/" + name.substr(0, name.find('('))).c_str());
    ASSERT_NE(original, nullptr) << name;
    EXPECT_LT(engine::Angle(mounted->transform()->localRotation(),
                            original->transform()->localRotation()),
              0.01f);
    if (d == WallDifficulty::hard) {
      EXPECT_EQ(name, "Wall(Clone)");
    }
  }
}
