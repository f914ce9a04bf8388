// The zones a course is built from, touched by the player's contestant and by bots on real
// physics: the finish (each contestant counted and celebrated once), the death zone (the
// player's only), the elimination box (once each), the respawn catcher (back on the course,
// flags and way untouched), the knock-out zone, the bots' pass-through, and the moving platform.
#include <gtest/gtest.h>

#include <string>

#include "actors/Character.h"
#include "actors/Enemy.h"
#include "actors/Player.h"
#include "actors/WayPath.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "rules/RuleManager.h"
#include "tests/support/Bots.h"
#include "tests/support/GameWorld.h"

namespace {

using engine::Vec3;

/// A floor, a level that starts after a second, the player's contestant, a way item far ahead
/// for bots, and one of each zone (solid blocks 2 m square and 1 m high unless said otherwise).
const char* kLevel = R"({ "objects": [
  { "name": "Floor", "position": [0, -0.5, 0], "components": [{ "type": "NavMeshSurface" },
      { "type": "BoxCollider", "size": [80, 1, 120], "friction": 1.0 }] },
  { "name": "Rules", "components": [{ "type": "RuleManager", "delayStartGame": 0 }] },
  { "prefab": "PlayerContestant", "name": "Player", "position": [0, 0, -20] },
  { "name": "Way", "components": [{ "type": "WayPath", "wayItems": ["/Way/Far"] }], "children": [
    { "name": "Far", "position": [0, 0, 45], "components": [{ "type": "WayItem" }], "children": [
      { "name": "P", "components": [{ "type": "WayPoint", "radius": 0 }] } ] } ] },
  { "name": "Finish", "position": [0, 0, 10], "components": [
      { "type": "BoxCollider", "isTrigger": true, "size": [80, 3, 2], "center": [0, 1.5, 0] },
      { "type": "Finish", "qualifiedFx": { "prefab": "QualifiedFx" } }] },
  { "name": "Death", "position": [20, 0.5, -30], "components": [
      { "type": "BoxCollider", "size": [2, 1, 2] }, { "type": "DeathZone" }] },
  { "name": "Elimination", "position": [-20, 0.5, -30], "components": [
      { "type": "BoxCollider", "size": [2, 1, 2] }, { "type": "EliminationBoxScript" }] },
  { "name": "KnockSolid", "position": [20, 0.5, -45], "components": [
      { "type": "BoxCollider", "size": [2, 1, 2] }, { "type": "Knockout" }] },
  { "name": "KnockTrigger", "position": [-20, 0, -45], "components": [
      { "type": "BoxCollider", "isTrigger": true, "size": [2, 3, 2], "center": [0, 1.5, 0] },
      { "type": "Knockout" }] },
  { "name": "BotDoor", "position": [0, 1, -45], "components": [
      { "type": "BoxCollider", "size": [6, 2, 0.5] },
      { "type": "BoxCollider", "isTrigger": true, "size": [8, 3, 3] },
      { "type": "NoImpactEnemy" }] },
  { "name": "Catcher", "position": [30, 0.5, 30], "components": [
      { "type": "BoxCollider", "size": [4, 1, 4] }, { "type": "RespawnZone" }], "children": [
      { "name": "Back", "position": [-30, -0.5, -60], "components": [
          { "type": "WayPoint", "radius": 2 }] } ] },
  { "name": "Platform", "position": [-20, 0.25, 20], "components": [
      { "type": "BoxCollider", "size": [4, 0.5, 4] }, { "type": "Rigidbody", "isKinematic": true },
      { "type": "MovingPlatformScript" }] }
] })";

// Each test gets a fresh world with kLevel loaded, and starts by calling RunToStart, so the zones
// are touched in a running game. The tests then put a contestant on or before a zone by writing
// its transform, or let a bot run there by itself. After enough frames for physics to report the
// touch, they read the outcome from the contestant's flags and from the counters and lists of the
// RuleManager.
class LevelZonesTest : public ::testing::Test {
 protected:
  LevelZonesTest() {
    game.LoadText("Level", kLevel);
    rules = RuleManager::instance.get();
    player = engine::FindObjectOfType<Player>();
  }
  engine::World& world() { return game.world(); }
  // Kept out of the constructor because ASSERT_ macros need a function returning void. A failure
  // here leaves only this helper, and the test body goes on.
  void RunToStart() {
    ASSERT_TRUE(world().RunUntil([&] { return rules->isGameStarted(); }, 200));
  }
  /// A bot knocked down, so that physics has its body and the test can put it anywhere.
  Enemy* LooseBot(const Vec3& at, int id = 0) {
    // Spawned on open floor clear of all the zones, so that none is touched before the bot is
    // moved to its place. The id is what later turns up in qualifiedBots or eliminatedBots.
    Enemy* bot = testing_support::SpawnBot(world(), {0, 0, -10}, id);
    world().Frame();
    bot->DeactiveControl();
    bot->delayGroundCheck = 100.0f;  // stays knocked while the test moves it about
    world().Frame();
    bot->transform()->set_position(at);
    return bot;
  }
  /// Puts the contestant on top of the named 1 m block.
  void OnTopOf(engine::Component* contestant, const char* block) {
    // A contestant's position is at its feet. A block centred at y 0.5 has its top at 1.0, so the
    // feet start at 1.05 and the contestant drops the last 5 cm into a real contact.
    contestant->transform()->set_position(world().Find(block)->transform()->position() +
                                          Vec3{0, 0.55f, 0});
  }
  // Counts all particle systems found, not just those of the finish, so the expected 1 and 0 hold
  // only while nothing else in the level has one.
  int Effects() {
    return static_cast<int>(engine::FindObjectsOfType<engine::ParticleSystem>().size());
  }

  // Owns the world; the two pointers below point into it and are valid only as long as it is.
  testing_support::GameWorld game;
  RuleManager* rules = nullptr;
  Player* player = nullptr;
};

}  // namespace

TEST_F(LevelZonesTest, AContestantCrossingTheFinishTwiceIsCountedAndCelebratedOnce) {
  RunToStart();
  // The finish trigger reaches from z 9 to z 11, and the way item lies at z 45, so following the
  // way takes the bot through it.
  Enemy* bot = testing_support::SpawnBot(world(), {0, 0, 2}, 3);
  ASSERT_TRUE(world().RunUntil([&] { return bot->isQualified; }, 300)) << "ran into the finish";
  EXPECT_EQ(rules->currentQualified, 1);
  EXPECT_EQ(rules->qualifiedBots, std::vector<int>{3});
  ASSERT_EQ(Effects(), 1) << "confetti";
  const engine::ParticleSystem* fx = engine::FindObjectOfType<engine::ParticleSystem>();
  EXPECT_LT(glm::length(fx->transform()->position() - bot->transform()->position()), 1.0f)
      << "where it crossed";
  EXPECT_TRUE(fx->isPlaying());

  // The bot is taken out to z 4, 5 m short of the trigger, and left there for some frames so that
  // physics sees it leave; only then is the return a second entry. The 50 frames up to the second
  // count are about 0.8 s, well within the effect's five seconds.
  world().RunFrames(30);
  bot->transform()->set_position({0, 0, 4});
  world().RunFrames(10);
  bot->transform()->set_position({0, 0, 10});  // back into the finish
  world().RunFrames(10);
  EXPECT_EQ(rules->currentQualified, 1) << "counted once";
  EXPECT_EQ(Effects(), 1) << "celebrated once";
  // With the 0.8 s already run this makes about 5.8 s since the crossing. The effect is gone by
  // now, so fx must not be used any more.
  game.RunSeconds(5.0);
  EXPECT_EQ(Effects(), 0) << "the effect is removed five seconds later";
}

TEST_F(LevelZonesTest, TheDeathZoneEndsTheLevelForThePlayerAndLetsBotsBe) {
  RunToStart();
  // The bot goes first, because the player's touch ends the game and would hide whether the bot's
  // did. Falling 5 cm takes about 0.1 s, or six frames, so 20 are plenty.
  Enemy* bot = LooseBot({20, 1.05f, -30});
  world().RunFrames(20);
  EXPECT_FALSE(rules->isGameFinished()) << "a bot is not affected";
  EXPECT_FALSE(bot->isEliminated);

  OnTopOf(player, "Death");
  world().RunFrames(30);
  EXPECT_TRUE(rules->isGameFinished());
  EXPECT_FALSE(rules->isPlayerWin);
}

TEST_F(LevelZonesTest, AfterThePlayerQualifiedTheDeathZoneChangesNothing) {
  RunToStart();
  // Qualifies directly instead of walking to the finish. The same touch without this call leaves
  // isPlayerWin false, as the test before shows, so that flag tells the two cases apart.
  ASSERT_TRUE(player->TryQualified());
  ASSERT_TRUE(rules->isPlayerWin);
  OnTopOf(player, "Death");
  world().RunFrames(30);
  EXPECT_TRUE(rules->isGameFinished());
  EXPECT_TRUE(rules->isPlayerWin) << "the win stands";
}

TEST_F(LevelZonesTest, AContestantTouchingTheEliminationBoxTwiceIsEliminatedOnce) {
  RunToStart();
  Enemy* bot = LooseBot({-20, 1.05f, -30}, 6);
  world().RunFrames(10);
  EXPECT_TRUE(bot->isEliminated);
  // From y 3 the bot falls 2 m to the top of the box, which takes about 0.64 s or 38 frames; the
  // 60 frames below cover the second landing.
  bot->transform()->set_position({-20, 3, -30});  // off, and down onto it again
  world().RunFrames(60);
  // A second elimination would show as a count of 2 or as a list of {6, 6}.
  EXPECT_EQ(rules->currentElimination, 1);
  EXPECT_EQ(rules->eliminatedBots, std::vector<int>{6});
}

TEST_F(LevelZonesTest, ARespawnPutsAContestantBackNearItsWayPointAndKeepsFlagsAndWay) {
  RunToStart();
  Enemy* bot = LooseBot({30, 3, 30});
  bot->wayId = 0;
  // Aim and target are noted before the fall, to be compared after the respawn.
  const WayPoint* aim = bot->curWp.get();
  const Vec3 target = bot->targetPoint;
  bot->isQualified = true;  // a flag the respawn must leave alone
  // The catcher lies around z 30 and its way point at (30, 0.5, 30) + (-30, -0.5, -60) = (0, 0,
  // -30). With a radius of 2, a negative z can only mean that the bot was put back.
  ASSERT_TRUE(world().RunUntil([&] { return bot->transform()->position().z < 0; }, 120))
      << "fell onto the catcher and was put back";
  const Vec3 at = bot->transform()->position();
  // Adding 30 to z measures from the way point at z -30; height is left out here and checked on
  // its own below.
  EXPECT_LE(glm::length(Vec3{at.x, 0, at.z + 30}), 2.0f + 0.05f) << "within the way point's radius";
  EXPECT_NEAR(at.y, 0.0f, 0.05f) << "at its height";
  // A fall of 2 m ends at more than 6 m/s, so a speed this low shows that the respawn cleared it.
  EXPECT_LT(glm::length(bot->body()->velocity()), 0.5f) << "stopped";
  EXPECT_EQ(bot->wayId, 0);
  EXPECT_EQ(bot->curWp.get(), aim);
  EXPECT_EQ(bot->targetPoint, target);
  EXPECT_TRUE(bot->isQualified);
  EXPECT_FALSE(bot->isEliminated);
  EXPECT_TRUE(bot->isBlockControl) << "still knocked down";

  // The same for the player, this time not knocked down first.
  player->transform()->set_position({30, 3, 30});
  ASSERT_TRUE(world().RunUntil([&] { return player->transform()->position().z < 0; }, 120));
  const Vec3 p = player->transform()->position();
  EXPECT_LE(glm::length(Vec3{p.x, 0, p.z + 30}), 2.05f);
  EXPECT_FALSE(player->isQualified);
}

TEST_F(LevelZonesTest, AKnockOutZoneKnocksDownByContactAndByEntering) {
  RunToStart();
  for (const char* zone : {"KnockSolid", "KnockTrigger"}) {
    SCOPED_TRACE(zone);
    // The first zone leaves the flag set; without this reset the second round would pass even if
    // its zone did nothing.
    player->isBlockControl = false;
    const Vec3 at = world().Find(zone)->transform()->position();
    // One height serves both zones: 1.05 is 5 cm above the solid block's top, and inside the
    // trigger, which reaches from y 0 to 3.
    player->transform()->set_position({at.x, 1.05f, at.z});
    world().RunFrames(30);
    EXPECT_TRUE(player->isBlockControl);
  }
  Enemy* bot = testing_support::SpawnBot(world(), {-20, 0, -48});
  world().Frame();
  // With no way point to follow, the bot runs straight from z -48 to -40, and the trigger lies
  // between z -46 and -44.
  bot->targetPoint = Vec3{-20, 0, -40};  // through the knock-out trigger
  bot->curWp = nullptr;
  ASSERT_TRUE(world().RunUntil([&] { return bot->isBlockControl; }, 120));
}

TEST_F(LevelZonesTest, OnlyBotsEnteringTheNoImpactZoneAreLetThroughItsSolid) {
  RunToStart();
  Enemy* bot = testing_support::SpawnBot(world(), {-1, 0, -49});
  world().Frame();
  bot->curWp = nullptr;
  bot->targetPoint = Vec3{-1, 0, -41};
  player->transform()->set_position({1.5f, 0, -47.5f});  // inside the zone's trigger
  // The solid is 0.5 m thick around z -45, so its far face is at -44.75 and a bot beyond -44 has
  // passed it.
  ASSERT_TRUE(world().RunUntil([&] { return bot->transform()->position().z > -44; }, 120));
  // GetComponent gives the first of the two box colliders, so their order in kLevel matters.
  engine::Collider* door = world().Find("BotDoor")->GetComponent<engine::BoxCollider>();
  ASSERT_FALSE(door->isTrigger()) << "the first collider is the solid one";
  // Collisions are ignored per pair of colliders, so each contestant's own collider is checked
  // against the door.
  engine::Collider* botCollider = bot->loadedCharacter()->Col();
  engine::Collider* playerCollider = player->loadedCharacter()->Col();
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(door, botCollider));
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(door, playerCollider));
}

TEST_F(LevelZonesTest, AContestantOnAMovingPlatformRidesItAndKeepsItsPlaceWhenItStepsOff) {
  RunToStart();
  engine::Transform* platform = world().Find("Platform")->transform();
  // The platform's top is at 0.25 + 0.25 = 0.5, which again leaves a 5 cm drop into contact.
  player->transform()->set_position({-20, 0.55f, 20});
  world().RunFrames(10);
  ASSERT_EQ(player->transform()->parent(), platform) << "standing on it: riding";
  const float before = player->transform()->position().x;
  // Thirty steps of 0.05 m move the platform 1.5 m, from x -20 to -18.5, and the rider should move
  // as far.
  for (int i = 0; i < 30; ++i) {
    platform->set_position(platform->position() + Vec3{0.05f, 0, 0});
    world().Frame();
  }
  EXPECT_NEAR(player->transform()->position().x, before + 1.5f, 0.1f) << "carried along";

  // The platform's edge is now at x -16.5 and ends at -15.5 after the second loop, so it does not
  // reach the player at -10 again.
  const Vec3 off{-10, 0, 20};
  player->transform()->set_position(off);  // stepped down beside it
  world().RunFrames(3);
  EXPECT_EQ(player->transform()->parent(), nullptr) << "back at the scene root";
  // Leaving the parent must keep the world position; a local position kept by mistake would make
  // the player jump.
  EXPECT_NEAR(glm::length(player->transform()->position() - off), 0.0f, 0.05f) << "where it stood";
  // These steps add up to 1 m: a player still attached would end at x -9.
  for (int i = 0; i < 20; ++i) {
    platform->set_position(platform->position() + Vec3{0.05f, 0, 0});
    world().Frame();
  }
  EXPECT_NEAR(player->transform()->position().x, -10.0f, 0.05f) << "no longer following";
  // The platform's underside is at y 0, right on the floor's top, so the two are in touch all the
  // time.
  EXPECT_EQ(world().Find("Floor")->transform()->parent(), nullptr)
      << "the floor the platform slides on does not ride it";
}
