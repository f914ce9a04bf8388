// The practice mode's parts in the running game: the fresh match it writes into the match
// record, the one line a decided level prints, and the pilot that walks the way network with
// the joystick and jumps the bar across it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "actors/Enemy.h"
#include "actors/Player.h"
#include "app/practice/Autopilot.h"
#include "app/practice/LevelReport.h"
#include "app/practice/PracticeMatch.h"
#include "flow/GameConfig.h"
#include "flow/PlayerMatchManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "rules/RuleManager.h"
#include "tests/support/GameWorld.h"

namespace {

using engine::Vec3;

/// Everything written to a temporary file so far.
std::string Written(std::FILE* f) {
  // A stream that was just written must be flushed or repositioned before it is read. Reading
  // through to the end leaves the position there, behind the text already written.
  std::fflush(f);
  std::rewind(f);
  std::string text;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, f))
    text += buffer;
  return text;
}

class PracticeModeTest : public ::testing::Test {
 protected:
  testing_support::GameWorld game;
};

}  // namespace

TEST_F(PracticeModeTest, AFreshMatchHasDistinctNamesAndHatsRandomColoursAndEveryBotQualified) {
  std::string error;
  ASSERT_TRUE(app::FillPracticeMatch(31, 3, error)) << error;
  // Kept as a reference, so the second fill at the end of the test shows through the same object.
  const PlayerMatchManager::Data& match = PlayerMatchManager::Data::instance();
  const GameConfig::Data& config = GameConfig::Require().data;
  ASSERT_EQ(match.matchesCharacters.size(), 31u);
  std::set<std::string> names;
  std::set<int> hats;
  for (const CharacterInfo& bot : match.matchesCharacters) {
    names.insert(bot.name);
    hats.insert(bot.hatId);
    EXPECT_EQ(bot.id, 1) << "bots always use the second model";
    EXPECT_EQ(bot.colors.size(), 6u);
    EXPECT_NE(std::find(config.characterNames.begin(), config.characterNames.end(), bot.name),
              config.characterNames.end());
    EXPECT_GE(bot.hatId, 0);
    // Together with the check above, these are the bounds of an index into the shop's items.
    EXPECT_LT(bot.hatId, static_cast<int>(config.shopDataBase.items.size()));
  }
  // A set drops duplicates, so a size of 31 means that no name occurred twice. The hats are
  // counted the same way.
  EXPECT_EQ(names.size(), 31u) << "distinct names";
  EXPECT_EQ(hats.size(), 31u) << "distinct hats";
  // Only the first two bots are compared. Unlike names and hats, colours are not required to
  // differ throughout.
  EXPECT_NE(match.matchesCharacters[0].colors, match.matchesCharacters[1].colors);
  std::vector<int> all;
  for (int i = 0; i < 31; ++i)
    all.push_back(i);
  // Bots are listed by number, so 31 of them give 0 to 30. The player is not in this list.
  EXPECT_EQ(match.qualified, all);
  EXPECT_EQ(match.playedLevels, std::vector<int>{3});
  EXPECT_EQ(match.curL, 3);
  EXPECT_FALSE(match.isNewMatch);
  EXPECT_FALSE(match.firstTime);

  ASSERT_TRUE(app::FillPracticeMatch(2, 0, error));
  EXPECT_EQ(match.matchesCharacters.size(), 2u) << "a fresh match replaces the old one";
  EXPECT_EQ(match.qualified, (std::vector<int>{0, 1}));
}

TEST_F(PracticeModeTest, TheLevelNumberComesFromTheSceneName) {
  struct Case {
    const char* scene;
    int level;
  };
  // The digits have to reach from "Level_" to the end of the name: "Level_12" gives 12 and not 1,
  // while "Level_3b" gives 0 and not 3. As 0 is also the fallback, the result alone cannot tell
  // Level_0 from a scene without a number.
  for (const Case c : {Case{"Level_0", 0}, Case{"Level_4", 4}, Case{"Level_12", 12},
                       Case{"Practice", 0}, Case{"Level_", 0}, Case{"Level_3b", 0}}) {
    EXPECT_EQ(app::LevelNumber(c.scene), c.level) << c.scene;
  }
}

TEST_F(PracticeModeTest, ADecidedLevelWritesOneLineWithItsOutcomeCountersAndTime) {
  std::string error;
  ASSERT_TRUE(app::FillPracticeMatch(3, 0, error));
  game.Load("Practice");
  std::FILE* out = std::tmpfile();
  app::LevelReport report(out);
  RuleManager* rules = RuleManager::instance.get();
  Player* player = engine::FindObjectOfType<Player>();
  // Created by hand after the load, with the number of the last of the three bots in the match, 0
  // to 2.
  auto* bot = game.world().CreateGameObject("Bot 2")->AddComponent<Enemy>();
  bot->qualifiedId = 2;
  // At most 12 s at 60 frames a second. The report is asked before each frame and returns true
  // once it has written its line, which ends the loop.
  for (int i = 0; i < 60 * 12 && !report.AfterFrame(); ++i) {
    game.world().Frame();
    // The bot qualifies as soon as the start is released and so is ahead of the player, who gets
    // place 2. Both count in qualified=2/25.
    if (rules->isGameStarted() && !bot->isQualified) bot->TryQualified();
    // The reported time runs from the release, not from the load: 10 - 6 gives 4.0 s.
    if (rules->isGameStarted() && engine::Time::time() > 10.0) player->TryQualified();
  }
  // Released at 6 s, qualified in the first frame after 10 s, second over the line after the bot.
  EXPECT_EQ(Written(out),
            "level Practice finished: outcome=win place=2 qualified=2/25 eliminated=0/1 "
            "time=4.0s\n");
  // The level stays decided while the world runs on, so the report has to remember that it has
  // already written its line.
  game.RunSeconds(1.0);
  for (int i = 0; i < 10; ++i)
    EXPECT_FALSE(report.AfterFrame()) << "one line per level";
  std::fclose(out);
}

TEST_F(PracticeModeTest, ALostLevelSaysSo) {
  std::string error;
  ASSERT_TRUE(app::FillPracticeMatch(0, 0, error));
  game.Load("Practice");
  std::FILE* out = std::tmpfile();
  app::LevelReport report(out);
  // The report follows the level through the wait, as it does in a running game. The end comes in
  // the frame after the start, hence time=0.0s.
  while (!RuleManager::instance->isGameStarted()) {
    game.world().Frame();
    report.AfterFrame();
  }
  RuleManager::instance->EndGame();  // a death zone
  game.world().Frame();
  EXPECT_TRUE(report.AfterFrame());
  // A lost level can still print place=1, here with nobody qualified, so only the outcome tells a
  // win from a loss.
  EXPECT_EQ(Written(out),
            "level Practice finished: outcome=lose place=1 qualified=0/25 eliminated=0/1 "
            "time=0.0s\n");
  std::fclose(out);
}

TEST_F(PracticeModeTest, TheStickTurnsBackIntoTheHeadingThroughThePlayersSteering) {
  struct Camera {
    Vec3 euler;
  };
  // The pitch matters as much as the turn. Laid flat, the camera's up shrinks to the sine of the
  // pitch, about 0.53 at 32 degrees, so the stick's y has to be stretched to make up for it. For a
  // heading of 45 degrees under the first camera the stick is about (0.47, 0.88), and 0.88 * 0.53
  // brings the forward part back to 0.47.
  for (const Camera c : {Camera{{32, 0, 0}}, Camera{{60, 90, 0}}, Camera{{20, -135, 0}}}) {
    const engine::Quat view = engine::QuatFromEuler(c.euler);
    const Vec3 right = view * engine::kRight, up = view * engine::kUp,
               forward = view * engine::kForward;
    for (float degrees = 0; degrees < 360; degrees += 30) {
      const float a = glm::radians(degrees);
      // Angles are measured from +z towards +x, so 0 is straight ahead in the world and 90 is to
      // the right.
      const Vec3 heading{std::sin(a), 0, std::cos(a)};
      const engine::Vec2 stick = app::StickFor(heading, right, up, forward);
      // The stick has to be pushed all the way for each heading, whatever the stretching did to
      // its parts.
      EXPECT_NEAR(glm::length(stick), 1.0f, 1e-4f);
      // The player's steering: camera-local (x, y, 0) in world space, laid flat, normalised.
      Vec3 walked = right * stick.x + up * stick.y;
      walked.y = 0;
      walked = glm::normalize(walked);
      EXPECT_NEAR(glm::length(walked - heading), 0.0f, 1e-3f)
          << "camera " << c.euler.x << "/" << c.euler.y << ", heading " << degrees;
    }
  }
}

TEST_F(PracticeModeTest, ThePilotFollowsTheWayItemsAndJumpsTheBarAcrossThem) {
  // The floor's top is at y = 0 and runs from z = -10 to 40. The bar at z = 10 spans its full
  // width and is 0.3 high, so there is no way round it. The wall at z = 20 covers x from -6 to 2
  // and leaves a gap from 2 to 6, while BehindWall waits at x = -3, so the straight line to it
  // runs into the wall.
  game.LoadText("Course", R"({ "objects": [
    { "name": "Course", "components": [{ "type": "NavMeshSurface" }], "children": [
      { "name": "Floor", "position": [0, -0.5, 15], "components": [
          { "type": "BoxCollider", "size": [12, 1, 50], "friction": 1.0 }] },
      { "name": "Bar", "position": [0, 0.15, 10], "components": [
          { "type": "BoxCollider", "size": [12, 0.3, 0.4], "friction": 1.0 }] },
      { "name": "Wall", "position": [-2, 0.6, 20], "components": [
          { "type": "BoxCollider", "size": [8, 1.2, 0.5] }] } ] },
    { "name": "Main Camera", "tag": "MainCamera", "position": [0, 9, -11], "rotation": [32, 0, 0],
      "components": [{ "type": "Camera" }] },
    { "name": "Rules", "components": [{ "type": "RuleManager", "delayStartGame": 0 }] },
    { "prefab": "PlayerContestant", "name": "Player", "position": [0, 0, 0] },
    { "name": "Way", "components": [{ "type": "WayPath",
        "wayItems": ["/Way/BeforeBar", "/Way/BehindWall", "/Way/End"] }], "children": [
      { "name": "BeforeBar", "position": [0, 0, 6], "components": [{ "type": "WayItem" }],
        "children": [{ "name": "P", "components": [{ "type": "WayPoint", "radius": 1 },
            { "type": "BoxCollider", "isTrigger": true, "size": [4, 3, 4], "center": [0, 1.3, 0] }] }] },
      { "name": "BehindWall", "position": [-3, 0, 25], "components": [{ "type": "WayItem" }],
        "children": [{ "name": "P", "components": [{ "type": "WayPoint", "radius": 1 },
            { "type": "BoxCollider", "isTrigger": true, "size": [4, 3, 4], "center": [0, 1.3, 0] }] }] },
      { "name": "End", "position": [-3, 0, 36], "components": [{ "type": "WayItem" }],
        "children": [{ "name": "P", "components": [{ "type": "WayPoint", "radius": 1 }] }] } ] } ] })");
  Player* player = engine::FindObjectOfType<Player>();
  player->gameObject()->AddComponent<app::Autopilot>();
  int jumps = 0;
  bool wasJumpable = true;
  bool crossedTheWall = false;
  for (int i = 0; i < 60 * 12; ++i) {
    game.world().Frame();
    // Counts the change from jumpable to not jumpable, so one leap counts once however many frames
    // it stays in the air.
    if (wasJumpable && !player->jumpable) ++jumps;
    wasJumpable = player->jumpable;
    const Vec3 p = player->transform()->position();
    // A band of 1 unit round the wall's z of 20. Being past x = 2 inside it means passing the
    // wall's open end, and the flag stays set after one such frame.
    if (p.z > 19.5f && p.z < 20.5f) crossedTheWall = crossedTheWall || p.x > 2.0f;
    // The distance to End at (-3, 36), measured flat so that height does not matter. The limit of
    // 1 is the way point's radius.
    if (glm::length(Vec3{p.x + 3, 0, p.z - 36}) < 1.0f) break;
  }
  const Vec3 p = player->transform()->position();
  // Measured again because the loop also ends when its 12 s are up, without the pilot having
  // arrived.
  EXPECT_LT(glm::length(Vec3{p.x + 3, 0, p.z - 36}), 1.0f) << "reached the last way point";
  EXPECT_GE(jumps, 1) << "over the bar it cannot walk over";
  EXPECT_LE(jumps, 2);
  EXPECT_TRUE(crossedTheWall) << "round the wall's open end, not into it";
}
