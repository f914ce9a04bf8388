// An obstacle spawner: idle until a contestant enters its volume, then a random template at a
// random place every spawnFreq seconds, in the template's rotation; spent obstacles tagged
// "Respawn" that fall into the volume are removed. A spawned Obstacle can be switched off.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "actors/Player.h"
#include "mechanics/Obstacle.h"
#include "mechanics/ObstacleSpawner.h"
#include "mechanics/spinnerScript.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/GameWorld.h"

namespace {

// Two templates stand far aside: a log tagged "Respawn" and a tilted spinning post. The spawner
// drops them at one of three places 4 m up; its volume is a pit 20 m down the course.
const char* kLevel = R"({ "objects": [
  { "name": "Floor", "position": [0, -0.5, 0], "scale": [60, 1, 60],
    "components": [{ "type": "BoxCollider", "friction": 1.0 }] },
  { "name": "Templates", "position": [100, 0, 0], "children": [
      { "name": "Log", "tag": "Respawn", "position": [0, 20, 0], "rotation": [0, 90, 0],
        "components": [{ "type": "CapsuleCollider", "radius": 0.4, "height": 3, "direction": 0 },
                       { "type": "Rigidbody", "mass": 20, "isKinematic": true },
                       { "type": "Obstacle", "actingComponents": ["CapsuleCollider"] }] },
      { "name": "Post", "position": [10, 20, 0], "rotation": [0, 0, 30],
        "components": [{ "type": "spinnerScript", "yAngle": 2 },
                       { "type": "Obstacle", "actingComponents": ["spinnerScript"] }] } ] },
  { "name": "Spawner", "position": [0, 0, 0],
    "components": [
      { "type": "BoxCollider", "isTrigger": true, "center": [0, 0.5, 20], "size": [20, 1, 4] },
      { "type": "ObstacleSpawner", "spawnFreq": 2, "toSpawns": ["/Templates/Log", "/Templates/Post"],
        "spawnPositions": ["A", "B", "C"] } ],
    "children": [ { "name": "A", "position": [-3, 4, 0] }, { "name": "B", "position": [0, 4, 0] },
                  { "name": "C", "position": [3, 4, 0] } ] },
  { "prefab": "PlayerContestant", "name": "Player", "position": [8, 0, 10] } ] })";

// The constructor loads a new level for each test, so the flag, the copies and the list of seen
// obstacles do not carry over between tests.
class ObstacleSpawnerTest : public ::testing::Test {
 protected:
  ObstacleSpawnerTest() {
    game.LoadText("Level", kLevel);
    spawner = engine::FindObjectOfType<ObstacleSpawner>();
    player = engine::FindObjectOfType<Player>();
  }
  /// Copies spawned since the last call (the templates themselves stand at x = 100 and beyond).
  std::vector<Obstacle*> NewlySpawned() {
    std::vector<Obstacle*> out;
    for (Obstacle* o : engine::FindObjectsOfType<Obstacle>()) {
      // Spawn places lie at x = -3, 0 and 3 and the templates at 100 and 110, so a cut at 50 keeps
      // copies and originals apart.
      if (o->transform()->position().x > 50.0f) continue;
      bool known = false;
      for (const auto& s : seen)
        known = known || s.get() == o;
      if (known) continue;
      // Asking has a side effect: a copy is marked here and handed out only once.
      seen.emplace_back(o);
      out.push_back(o);
    }
    return out;
  }
  // Declared before game and therefore destroyed after it, so these references outlive the world.
  // A Ref turns false when its object is destroyed, which matters because obstacles can be removed
  // during a test.
  std::vector<engine::Ref<Obstacle>> seen;
  testing_support::GameWorld game;
  ObstacleSpawner* spawner = nullptr;
  Player* player = nullptr;
};

}  // namespace

TEST_F(ObstacleSpawnerTest, AContestantStartsItAndThenARandomTemplateDropsAtARandomPlace) {
  game.RunSeconds(5.0);
  EXPECT_TRUE(NewlySpawned().empty()) << "idle until a contestant comes near";
  // The trigger spans y 0 to 1 and z 18 to 22, so this is its middle, and one frame must be enough
  // to start the spawner.
  player->transform()->set_position({0.0f, 0.0f, 20.0f});
  game.world().Frame();
  ASSERT_TRUE(spawner->isSpawning);
  // At z = 10 the contestant is outside the volume again, so the drops below also show that
  // leaving does not stop the spawning.
  player->transform()->set_position({8.0f, 0.0f, 10.0f});

  std::set<std::string> kinds;
  std::set<int> places;
  for (int drop = 0; drop < 12; ++drop) {
    std::vector<Obstacle*> now;
    // The result is stored inside the condition because the call that finds a copy also marks it;
    // asking again after the wait would return an empty list.
    game.world().RunUntil([&] { return !(now = NewlySpawned()).empty(); }, 200);
    ASSERT_EQ(now.size(), 1u) << "drop " << drop;
    Obstacle* fresh = now.back();
    kinds.insert(fresh->gameObject()->name());
    const engine::Vec3 at = fresh->transform()->position();
    // Read in the frame the copy appears. The log copy is kinematic and the post has no body, so
    // neither has fallen from the 4 m of its spawn place.
    EXPECT_NEAR(at.y, 4.0f, 1e-4f);
    EXPECT_NEAR(at.z, 0.0f, 1e-4f);
    places.insert(static_cast<int>(std::lround(at.x)));
    const engine::GameObject* original =
        game.world().Find(("Templates/" + fresh->gameObject()->name().substr(0, 3)).c_str());
    if (original) {
      EXPECT_LT(engine::Angle(fresh->transform()->rotation(), original->transform()->rotation()),
                0.01f)
          << "the template's rotation";
    }
  }
  EXPECT_EQ(kinds.size(), 2u);
  EXPECT_EQ(places, (std::set<int>{-3, 0, 3}));
}

TEST_F(ObstacleSpawnerTest, TheDropsComeSpawnFreqApart) {
  spawner->isSpawning = true;
  std::vector<double> times;
  // 480 frames are 8 s. With 121 frames between drops, three fit (363 frames) even if the first
  // waits a full interval; a fourth would need 484.
  for (int i = 0; i < 8 * 60; ++i) {
    game.world().Frame();
    if (!NewlySpawned().empty()) times.push_back(engine::Time::time());
  }
  ASSERT_GE(times.size(), 3u);
  for (size_t i = 1; i < times.size(); ++i) {
    // The tolerance is far below one frame (about 0.0167 s), so a drop coming one frame early, at
    // exactly 2 s, would fail.
    EXPECT_NEAR(times[i] - times[i - 1], 2.0 + 1.0 / 60, 1e-3) << "t passes spawnFreq, then resets";
  }
}

TEST_F(ObstacleSpawnerTest,
       ARespawnTaggedObjectReachingTheVolumeIsRemovedAndStopWorkingStopsAnObstacle) {
  engine::GameObject* log = engine::Instantiate(*game.world().Find("Templates/Log"));
  // The template is kinematic, so its copy would hang in the air without this.
  log->GetComponent<engine::Rigidbody>()->set_isKinematic(false);
  // The log's underside starts at 2 - 0.4 = 1.6 m, 0.6 m above the volume's top. That takes about
  // 0.35 s to fall, well within the second that follows.
  log->transform()->set_position({0.0f, 2.0f, 20.0f});
  engine::Ref<engine::GameObject> dropped = log;
  game.RunSeconds(1.0);
  EXPECT_FALSE(dropped) << "fell into the volume and was removed";
  EXPECT_FALSE(spawner->isSpawning) << "a log is no contestant";

  engine::GameObject* post = engine::Instantiate(*game.world().Find("Templates/Post"));
  auto* obstacle = post->GetComponent<Obstacle>();
  ASSERT_EQ(obstacle->actingComponents.size(), 1u);
  EXPECT_EQ(obstacle->actingComponents[0].get(), post->GetComponent<spinnerScript>())
      << "the copy's own spinner, not the template's";
  obstacle->StopWorking();
  // Taken after the stop and compared exactly: the post has no Rigidbody, so its spinner is what
  // would turn it.
  const engine::Quat still = post->transform()->rotation();
  game.RunSeconds(0.5);
  EXPECT_EQ(post->transform()->rotation(), still) << "switched off";
}

TEST_F(ObstacleSpawnerTest, AnObstaclesActingComponentNameThatIsNotThereIsReported) {
  // The capture must exist before the level loads, because the report is expected during loading,
  // with no frame run in between.
  engine::Log::Capture log;
  game.LoadText("Other", R"({ "objects": [{ "name": "Thing",
      "components": [{ "type": "Obstacle", "actingComponents": ["Hammer"] }] }] })");
  EXPECT_TRUE(log.Contains("Obstacle 'Thing' has no Hammer to stop"));
}
