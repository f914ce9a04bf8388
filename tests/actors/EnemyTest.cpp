// The bot controller on the way network, on real physics and a real navmesh: a bot from the
// game's template waits for the start, runs the way items in order (advancing by their
// triggers, or by passing its target in z), stops after the last, is knocked down and gets up
// over real ground (walking back onto the navmesh from ground it does not cover), and with
// BaseOnVelocity hands its body to physics while it flies fast
// and renews a resting agent every five frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "actors/Character.h"
#include "actors/Enemy.h"
#include "actors/EnemyManager.h"
#include "actors/WayPath.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Label.h"
#include "rules/RuleManager.h"
#include "tests/support/Bots.h"
#include "tests/support/GameWorld.h"

namespace {

using engine::Vec3;
using testing_support::SpawnBot;

/// A floor 30 m wide from z = -10 to 80 and a level that starts after one second. Way items
/// along +z: "Near" at z = 10 with two way points (P on the centre line, Q 6 m to the right),
/// then single points at z = 20 and z = 30. With triggers, each way point has a trigger box
/// 3 m across; without, the way points have none.
std::string Course(bool triggers) {
  const std::string trigger = triggers ? R"(, { "type": "BoxCollider", "isTrigger": true,
                                         "size": [3, 3, 3], "center": [0, 1.3, 0] })"
                                       : "";
  auto point = [&](const char* name, float x, float z) {
    return std::string(R"({ "name": ")") + name + R"(", "position": [)" + std::to_string(x) +
           ", 0, " + std::to_string(z) +
           R"(], "components": [{ "type": "WayPoint", "radius": 0 })" + trigger + "] }";
  };
  return R"({ "objects": [
    { "name": "Floor", "position": [0, -0.5, 35], "components": [{ "type": "NavMeshSurface" },
        { "type": "BoxCollider", "size": [30, 1, 90], "friction": 1.0 }] },
    { "name": "Rules", "components": [{ "type": "RuleManager", "delayStartGame": 0 }] },
    { "name": "Way", "components": [{ "type": "WayPath",
        "wayItems": ["/Way/Near", "/Way/Middle", "/Way/Far"] }], "children": [
      { "name": "Near", "components": [{ "type": "WayItem" }], "children": [)" +
         point("P", 0, 10) + "," + point("Q", 6, 10) + R"(] },
      { "name": "Middle", "components": [{ "type": "WayItem" }], "children": [)" +
         point("P", 0, 20) + R"(] },
      { "name": "Far", "components": [{ "type": "WayItem" }], "children": [)" +
         point("P", 0, 30) + R"(] } ] } ] })";
}

class EnemyTest : public ::testing::Test {
 protected:
  void Open(bool triggers) {
    game.LoadText("Course", Course(triggers));
    rules = RuleManager::instance.get();
  }
  engine::World& world() { return game.world(); }
  WayPoint* Point(const char* path) { return world().Find(path)->GetComponent<WayPoint>(); }
  static float Z(const Enemy* bot) { return bot->transform()->position().z; }
  static float Speed(Enemy* bot) { return bot->animator()->GetFloat("Speed"); }
  /// Runs frames until the level has started.
  void RunToStart() {
    ASSERT_TRUE(world().RunUntil([&] { return rules->isGameStarted(); }, 200));
  }

  testing_support::GameWorld game;
  RuleManager* rules = nullptr;
};

}  // namespace

TEST_F(EnemyTest, ItWaitsForTheStartThenRunsTheWayItemsInOrderByTheirTriggers) {
  Open(true);
  Enemy* bot = SpawnBot(world(), {0, 0, 0});
  world().Frame();
  ASSERT_EQ(bot->wayId, 0);
  EXPECT_TRUE(bot->curWp.get() == Point("Way/Near/P") || bot->curWp.get() == Point("Way/Near/Q"))
      << "one of the first item's points";
  world().RunFrames(30);
  EXPECT_NEAR(Z(bot), 0.0f, 0.01f) << "no move before the start";
  EXPECT_FLOAT_EQ(Speed(bot), 0.0f);

  RunToStart();
  bot->curWp = Point("Way/Near/P");  // the centre line, so that the route below is known
  bot->targetPoint = Vec3{0, 0, 10};
  ASSERT_TRUE(world().RunUntil([&] { return bot->wayId == 1; }, 300));
  EXPECT_LT(Z(bot), 10.0f) << "counted on entering the trigger, before the spot itself";
  EXPECT_GT(Z(bot), 8.0f);
  EXPECT_FLOAT_EQ(Speed(bot), 1.0f);
  EXPECT_EQ(bot->curWp.get(), Point("Way/Middle/P"));
  EXPECT_EQ(bot->targetPoint, (Vec3{0, 0, 20})) << "a radius of 0 aims at the point itself";

  ASSERT_TRUE(world().RunUntil([&] { return bot->wayId == 3; }, 600));
  const float passed = Z(bot);
  EXPECT_GT(passed, 28.0f);
  EXPECT_LT(passed, 30.0f) << "the last trigger reached";
  EXPECT_NEAR(bot->targetPoint.z, passed, 0.3f) << "after the last item it aims at itself";
  world().RunFrames(60);
  EXPECT_NEAR(Z(bot), passed, 0.3f) << "and stays where it passed it";
  EXPECT_EQ(bot->wayId, 3);
}

TEST_F(EnemyTest, ATriggerOfAnotherWayPointChangesNothing) {
  Open(true);
  Enemy* bot = SpawnBot(world(), {6, 0, 0});
  RunToStart();
  // Aim at P through Q's trigger: from (6, 0, 0) over Q at (6, 0, 10) to (6, 0, 14), then to P.
  bot->curWp = Point("Way/Near/P");
  bot->targetPoint = Vec3{6, 0, 14};
  ASSERT_TRUE(world().RunUntil([&] { return Z(bot) > 13.5f; }, 300));
  EXPECT_EQ(bot->wayId, 0) << "Q is not the way point aimed at";
  bot->targetPoint = Vec3{0, 0, 10};
  EXPECT_TRUE(world().RunUntil([&] { return bot->wayId == 1; }, 300)) << "P itself counts";
}

TEST_F(EnemyTest, ARunningBotSendsItsAgentAgainWhenTheAgentLostOrChangedItsDestination) {
  Open(false);
  Enemy* bot = SpawnBot(world(), {0, 0, 0});
  RunToStart();
  bot->targetPoint = Vec3{0, 0, 20};
  world().RunFrames(5);
  engine::NavMeshAgent* agent = bot->navmesh.get();
  ASSERT_NE(agent, nullptr);
  const auto headsForTarget = [&] {
    return engine::HorizontalLength(agent->destination() - bot->targetPoint) < 0.1f;
  };
  ASSERT_TRUE(headsForTarget());
  ASSERT_FLOAT_EQ(Speed(bot), 1.0f);

  agent->SetDestination({6, 0, 5});  // sent elsewhere by other code
  world().Frame();
  EXPECT_TRUE(headsForTarget()) << "sent on to its own target again";
  agent->ResetPath();
  world().Frame();
  EXPECT_TRUE(headsForTarget()) << "a dropped path is asked for again";
  agent->set_enabled(false);
  agent->set_enabled(true);  // a fresh agent, without a destination
  world().Frame();
  EXPECT_TRUE(headsForTarget());
  bot->targetPoint = Vec3{6, 0, 25};
  world().Frame();
  EXPECT_TRUE(headsForTarget()) << "a new target is sent at once";
  ASSERT_TRUE(world().RunUntil([&] { return Z(bot) > 24.0f; }, 600)) << "and reached";
}

TEST_F(EnemyTest, WithZDependPassingTheTargetInZCountsEvenWithoutATrigger) {
  for (const bool zDepend : {true, false}) {
    SCOPED_TRACE(zDepend ? "zDepend" : "no zDepend");
    testing_support::GameWorld fresh;
    fresh.LoadText("Course", Course(false));
    engine::World& w = fresh.world();
    Enemy* bot =
        SpawnBot(w, {0, 0, 0}, 0, EnemyMoveType::Waypoint, EnemyPhysicType::NoPhysics, zDepend);
    const bool ranThrough = w.RunUntil([&] { return bot->wayId >= 3; }, 15 * 60);
    EXPECT_EQ(ranThrough, zDepend);
    if (zDepend) {
      const int after = bot->wayId;
      w.Frame();
      EXPECT_EQ(bot->wayId, after + 1) << "past the last item it reaches its own spot each frame";
    } else {
      EXPECT_EQ(bot->wayId, 0);
      EXPECT_NEAR(bot->transform()->position().z, bot->targetPoint.z, 0.1f)
          << "it stands on its first target, waiting for a trigger that is not there";
    }
  }
}

TEST_F(EnemyTest, KnockedDownItFallsFreeAndGetsUpWhenAGroundCheckFindsTheFloor) {
  Open(true);
  Enemy* bot = SpawnBot(world(), {0, 0, 0});
  RunToStart();
  world().RunFrames(10);
  bot->DeactiveControl();
  EXPECT_TRUE(bot->isBlockControl);
  EXPECT_FALSE(bot->jumpable);
  EXPECT_TRUE(bot->animator()->GetBool("Hit"));
  world().Frame();
  EXPECT_FALSE(bot->navmesh->enabled()) << "the body is physics' now";
  EXPECT_FALSE(bot->body()->isKinematic());
  EXPECT_FLOAT_EQ(Speed(bot), 0.0f);

  game.RunSeconds(0.45);
  EXPECT_TRUE(bot->isBlockControl) << "the first check comes after 0.5 s";
  game.RunSeconds(0.1);
  EXPECT_FALSE(bot->isBlockControl) << "standing on the floor: up again";
  EXPECT_TRUE(bot->jumpable);
  EXPECT_FALSE(bot->animator()->GetBool("Hit"));
  EXPECT_TRUE(bot->navmesh->enabled());
  const float before = Z(bot);
  game.RunSeconds(0.5);
  EXPECT_GT(Z(bot), before + 1.0f) << "running again";
}

TEST_F(EnemyTest, OtherContestantsAndInvicibleThingsAreNoGroundForAKnockedBot) {
  struct Case {
    const char* what;
    const char* pedestal;
  };
  const Case cases[] = {
      {"a contestant", R"({ "name": "Pedestal", "position": [0, 2, 0], "components": [
          { "type": "Player", "dontLoadCharacter": true },
          { "type": "BoxCollider", "size": [2, 0.5, 2] }] })"},
      {"something tagged Invicible", R"({ "name": "Pedestal", "tag": "Invicible",
          "position": [0, 2, 0], "components": [{ "type": "BoxCollider", "size": [2, 0.5, 2] }] })"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::GameWorld fresh;
    std::string scene = Course(false);
    scene.insert(scene.find("{ \"name\": \"Rules\""), std::string(c.pedestal) + ",");
    fresh.LoadText("Course", scene);
    engine::World& w = fresh.world();
    Enemy* bot = SpawnBot(w, {0, 0, -5});
    w.Frame();
    bot->DeactiveControl();
    w.Frame();
    bot->transform()->set_position({0, 2.3f, 0});  // on top of the pedestal
    fresh.RunSeconds(2.0);
    ASSERT_GT(bot->transform()->position().y, 2.0f) << "resting on the pedestal";
    EXPECT_TRUE(bot->isBlockControl) << "three checks found nothing that counts";
    w.Find("Pedestal")->SetActive(false);  // it falls to the floor
    fresh.RunSeconds(1.5);
    EXPECT_LT(bot->transform()->position().y, 0.1f);
    EXPECT_FALSE(bot->isBlockControl) << "the floor counts";
  }
}

TEST_F(EnemyTest, AKnockedBotFallingThroughATriggerIsNotHeldInTheAir) {
  std::string scene = Course(true);
  // A trigger volume high above the floor, out of the navmesh's reach: the ground check counts
  // it, but no agent can stand there.
  scene.insert(scene.find("{ \"name\": \"Rules\""),
               R"({ "name": "Cloud", "position": [0, 10, 40], "components": [
                    { "type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4] }] },)");
  game.LoadText("Course", scene);
  Enemy* bot = SpawnBot(world(), {0, 0, 40});
  world().Frame();
  bot->DeactiveControl();
  world().Frame();
  bot->transform()->set_position({0, 12, 40});
  game.RunSeconds(0.55);  // the first check, falling through the cloud
  EXPECT_FALSE(bot->isBlockControl) << "the cloud counts as ground: up again";
  EXPECT_FALSE(bot->navmesh->enabled()) << "but no agent can take it up here";
  const float y = bot->transform()->position().y;
  EXPECT_LT(y, 11.5f);
  game.RunSeconds(0.2);
  EXPECT_LT(bot->transform()->position().y, y - 0.5f) << "and still falling";
  game.RunSeconds(2.5);
  EXPECT_NEAR(bot->transform()->position().y, 0.0f, 0.05f);
  EXPECT_FALSE(bot->isBlockControl) << "up on the floor";
  EXPECT_TRUE(bot->navmesh->enabled());
}

TEST_F(EnemyTest, KnockedOntoGroundOffTheNavmeshItGetsUpAndWalksBackOntoIt) {
  std::string scene = Course(true);
  // A ledge level with the floor beside its right edge (x = 15), not part of the navmesh.
  scene.insert(scene.find("{ \"name\": \"Rules\""),
               R"({ "name": "Ledge", "position": [20, -0.5, 5], "components": [
                    { "type": "BoxCollider", "size": [10, 1, 10], "friction": 1.0 }] },)");
  game.LoadText("Course", scene);
  rules = RuleManager::instance.get();
  Enemy* bot = SpawnBot(world(), {0, 0, 0});
  RunToStart();
  world().RunFrames(10);
  bot->DeactiveControl();
  world().Frame();
  bot->transform()->set_position({21, 0.05f, 5});  // thrown onto the ledge, 6 m off the navmesh
  game.RunSeconds(0.6);
  EXPECT_FALSE(bot->isBlockControl) << "the ledge is ground: up again";
  EXPECT_TRUE(bot->jumpable);
  EXPECT_FALSE(bot->animator()->GetBool("Hit"));
  EXPECT_FALSE(bot->navmesh->enabled()) << "no agent on the ledge";
  EXPECT_FLOAT_EQ(Speed(bot), 1.0f) << "walking";
  ASSERT_TRUE(world().RunUntil([&] { return bot->navmesh->enabled(); }, 5 * 60))
      << "back on the navmesh within five seconds";
  EXPECT_LT(bot->transform()->position().x, 15.0f);
  EXPECT_NEAR(bot->transform()->position().y, 0.0f, 0.05f);
  const float before = Z(bot);
  game.RunSeconds(1.0);
  EXPECT_GT(Z(bot), before + 1.0f) << "and on along its way";
}

TEST_F(EnemyTest, WithBaseOnVelocityAThrownBotRunsAgainOnlyBelowTheSpeedLimit) {
  Open(true);
  Enemy* bot =
      SpawnBot(world(), {-10, 0, 0}, 0, EnemyMoveType::Waypoint, EnemyPhysicType::BaseOnVelocity);
  RunToStart();
  world().RunFrames(5);
  // Thrown sideways: physics has the body, at 20 m/s.
  bot->navmesh->set_enabled(false);
  bot->body()->set_velocity({20, 0, 0});
  world().Frame();
  EXPECT_FALSE(bot->navmesh->enabled()) << "20 m/s is above the limit of 15";
  float slowest = 1e9f;
  for (int i = 0; i < 600 && !bot->navmesh->enabled(); ++i) {
    slowest = std::min(slowest, glm::length(bot->body()->velocity()));
    world().Frame();
  }
  ASSERT_TRUE(bot->navmesh->enabled()) << "the floor's friction brakes it";
  EXPECT_GE(slowest, 15.0f - 0.5f) << "off the agent all the while it was fast";
}

namespace {

/// A navigation agent that counts how often it is switched on.
class CountingAgent : public engine::NavMeshAgent {
 public:
  int enables = 0;
  void OnEnable() override {
    ++enables;
    NavMeshAgent::OnEnable();
  }
};

}  // namespace

TEST_F(EnemyTest, ARestingBaseOnVelocityBotGetsAFreshAgentEveryFiveFramesANoPhysicsBotNever) {
  struct Case {
    EnemyPhysicType physic;
    int renewals;
  };
  for (const Case c :
       {Case{EnemyPhysicType::BaseOnVelocity, 10}, Case{EnemyPhysicType::NoPhysics, 0}}) {
    SCOPED_TRACE(c.renewals ? "BaseOnVelocity" : "NoPhysics");
    testing_support::GameWorld fresh;
    fresh.LoadText("Course", Course(true));
    engine::World& w = fresh.world();
    engine::GameObject* o = w.CreateGameObject("Resting bot");
    o->transform()->set_position({0, 0, -5});
    o->AddComponent<engine::Rigidbody>()->set_freezeRotation(true);
    auto* agent = o->AddComponent<CountingAgent>();
    auto* bot = o->AddComponent<Enemy>();
    bot->LoadCharacter(1);
    bot->LoadInfo(0, CharacterInfo(1, "Tofu Tim", 0));
    bot->LoadBehaviour(EnemyMoveType::Waypoint, c.physic, false);
    w.RunFrames(5);  // the first test only notes where it stands
    agent->enables = 0;
    w.RunFrames(50);  // the level has not started: the bot stands still
    EXPECT_EQ(agent->enables, c.renewals);
    EXPECT_TRUE(agent->enabled());
    EXPECT_NEAR(o->transform()->position().z, -5.0f, 0.01f);
  }
}

TEST_F(EnemyTest, ItsIdentityNamesTheLabelAndItsBehaviourSetsTheAgentSpeed) {
  Open(true);
  engine::GameObject* spawner = world().CreateGameObject("Spawner");
  spawner->AddComponent<EnemyManager>()->boostSpeed = 1.5f;
  const float templateSpeed = world()
                                  .GetSystem<engine::PrefabLibrary>()
                                  .Template("Enemy", "tests", "/")
                                  ->GetComponent<engine::NavMeshAgent>()
                                  ->speed();
  Enemy* runner = SpawnBot(world(), {0, 0, 0}, 4, EnemyMoveType::Waypoint,
                           EnemyPhysicType::NoPhysics, false, "Captain Jelly");
  Enemy* floorBot = SpawnBot(world(), {3, 0, 0}, 5, EnemyMoveType::HexFloor);
  EXPECT_FLOAT_EQ(runner->GetComponent<engine::NavMeshAgent>()->speed(), templateSpeed + 1.5f);
  EXPECT_FLOAT_EQ(floorBot->GetComponent<engine::NavMeshAgent>()->speed(), 25.0f);

  engine::Label* label = runner->playerName.get();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->gameObject()->parentObject(), runner->gameObject()) << "the copy's own tag";
  EXPECT_EQ(label->text, "Captain Jelly");
  EXPECT_EQ(label->color, runner->info.playerColor);
  EXPECT_EQ(runner->qualifiedId, 4);
  world().Frame();
  const float top = runner->loadedCharacter()->Col()->bounds().max().y;
  const float tagAt = label->transform()->position().y;
  EXPECT_GT(tagAt, top) << "the name stands above the head";
  EXPECT_LT(tagAt, top + 0.8f) << "close enough to read as this bot's";
  EXPECT_EQ(runner->navmesh.get(), runner->GetComponent<engine::NavMeshAgent>());
  EXPECT_EQ(runner->body()->sleepThreshold(), 0.0f) << "a bot's body never sleeps";
}
