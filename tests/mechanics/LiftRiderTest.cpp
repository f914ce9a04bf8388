// Bots riding the moving-platform race's lift, in the real scene: a bot that takes the lift's
// way point waits at the landing for the deck, steps on, rides up and steps off onto the upper
// deck, then goes on with its way, whatever the lift is doing when it arrives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Enemy.h"
#include "actors/WayItem.h"
#include "actors/WayPath.h"
#include "flow/PlayerMatchManager.h"
#include "mechanics/LiftRider.h"
#include "mechanics/LiftStop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "tests/support/Bots.h"
#include "tests/support/GameWorld.h"

namespace {

class LiftRiderTest : public ::testing::Test {
 protected:
  LiftRiderTest() {
    game.Load("Level_7");
    game.RunSeconds(6.0);  // past the count-down
    stop = engine::FindObjectOfType<LiftStop>();
    const WayPath* path = WayPath::instance.get();
    for (size_t i = 0; path && i < path->wayItems.size(); ++i) {
      if (path->wayItems[i]->gameObject()->name() == "Way_Ramps") ramps = static_cast<int>(i);
    }
  }
  /// A bot made at the landing, aiming at the lift's way point of the ramps' way item.
  Enemy* BotAtTheLanding() {
    Enemy* bot =
        testing_support::SpawnBot(game.world(), stop->Landing() - engine::Vec3{0, 0, 1}, 7,
                                  EnemyMoveType::Waypoint, EnemyPhysicType::NoPhysics, true);
    game.world().RunFrames(1);
    bot->wayId = ramps;
    bot->curWp = stop->GetComponent<WayPoint>();
    bot->targetPoint = stop->Landing();
    bot->WayPointReached();
    return bot;
  }

  testing_support::GameWorld game;
  LiftStop* stop = nullptr;
  int ramps = -1;
};

}  // namespace

TEST_F(LiftRiderTest, ABotAtTheLandingRidesTheLiftToTheUpperDeckAndGoesOn) {
  ASSERT_NE(stop, nullptr) << "the race has a lift stop";
  ASSERT_GE(ramps, 0);
  const float top = stop->exit->position().y;
  // Seconds the lift runs on before the bot arrives: it finds the deck low, high, rising and
  // sinking (a round trip takes about 4.2 s).
  for (double wait : {0.0, 1.1, 2.3, 3.4}) {
    SCOPED_TRACE("the bot arrives " + std::to_string(wait) + " s later");
    game.RunSeconds(wait);
    Enemy* bot = BotAtTheLanding();
    ASSERT_TRUE(bot->isAtWayStop) << "the lift's way point takes the bot over";
    bool rode = false;
    double seconds = 0.0;
    for (; seconds < 20.0 && bot->isAtWayStop; seconds += 0.05) {
      game.RunSeconds(0.05);
      const engine::Vec3 p = bot->transform()->position();
      if (stop->OverDeck(p, 0.0f) && p.y > 2.0f) rode = true;
    }
    const engine::Vec3 p = bot->transform()->position();
    EXPECT_FALSE(bot->isAtWayStop) << "handed back within 20 s";
    EXPECT_TRUE(rode) << "carried up on the deck, not round by a ramp";
    EXPECT_GE(p.y, top - 0.2f) << "on the upper deck";
    EXPECT_GT(p.z, stop->exit->position().z - 2.5f);
    EXPECT_EQ(bot->wayId, ramps + 1) << "on to the next way item";
    EXPECT_LE(seconds, 9.0) << "at most two round trips of waiting and one ride";
    engine::Destroy(bot->gameObject());
    game.world().RunFrames(1);
  }
}

TEST_F(LiftRiderTest, ABotKnockedDownAtTheLandingIsHandedBackToChooseItsWayAgain) {
  Enemy* bot = BotAtTheLanding();
  ASSERT_TRUE(bot->isAtWayStop);
  bot->DeactiveControl();
  game.world().RunFrames(2);
  EXPECT_FALSE(bot->isAtWayStop);
  EXPECT_EQ(bot->wayId, ramps) << "still on the ramps' way item";
  const LiftRider* rider = bot->GetComponent<LiftRider>();
  ASSERT_NE(rider, nullptr);
  EXPECT_EQ(rider->phase, LiftRider::Phase::Idle);
}

// In a race of 31 bots, some take the lift's way point and every one of those rides up: none is
// left at the stop when the places are filled.
TEST_F(LiftRiderTest, InAFullRaceSomeBotsRideTheLiftAndNoneIsLeftWaiting) {
  PlayerMatchManager::Data& match = PlayerMatchManager::Data::instance();
  match.matchesCharacters.clear();
  match.qualified.clear();
  for (int i = 0; i < 31; ++i) {
    match.matchesCharacters.emplace_back(1, "Bot" + std::to_string(i), i % 8);
    match.qualified.push_back(i);
  }
  game.Load("Level_7");
  game.RunSeconds(80.0);
  const std::vector<Enemy*> bots = engine::FindObjectsOfType<Enemy>();
  ASSERT_EQ(bots.size(), 31u);
  int riders = 0;
  for (const Enemy* bot : bots) {
    const LiftRider* rider = bot->GetComponent<LiftRider>();
    if (rider && rider->rides > 0) ++riders;
    EXPECT_FALSE(bot->isAtWayStop && !bot->isQualified) << "still at the stop after 80 s";
  }
  EXPECT_GE(riders, 4) << "about a third of the bots reach the ramps' way item by the lift";
}
