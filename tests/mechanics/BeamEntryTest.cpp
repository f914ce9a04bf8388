// A beam that joins a round at its own time, on real physics with the game's sounds: it waits
// lifted out of reach, comes down into its place over its last seconds with a count-down beep
// as it starts down and at each whole second left, and only then turns, knocks and speeds up.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "mechanics/BeamEntry.h"
#include "mechanics/BeamKnock.h"
#include "mechanics/Rotating.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "rules/RuleManager.h"
#include "tests/support/GameWorld.h"

namespace {

// A beam 8 m long at 2 m on a kinematic body over a floor, its turning (90 degrees a second),
// its knocks and its speed-ups (30 more each second, up to 150) left off for its BeamEntry.
std::string Arena(float joinAt, float lift, float drop) {
  return R"({ "objects": [
  { "name": "Rules", "components": [{ "type": "RuleManager", "delayStartGame": 0 }] },
  { "prefab": "AudioStartup" },
  { "name": "Floor", "position": [0, -0.5, 0], "scale": [40, 1, 40],
    "components": [{ "type": "BoxCollider" }] },
  { "name": "Beam", "position": [0, 2, 0],
    "components": [{ "type": "Rigidbody", "isKinematic": true, "useGravity": false },
                   { "type": "Rotating", "enabled": false, "rotatingPart": "/Beam", "speed": 90 },
                   { "type": "BeamKnock", "enabled": false },
                   { "type": "SpeedUp", "enabled": false, "every": 1, "step": 30,
                     "maxSpeed": 150 },
                   { "type": "BeamEntry", "joinAt": )" +
         std::to_string(joinAt) + R"(, "lift": )" + std::to_string(lift) + R"(, "drop": )" +
         std::to_string(drop) + R"( }],
    "children": [{ "name": "Bar", "position": [4, 0, 0], "scale": [8, 0.5, 0.55],
                   "components": [{ "type": "BoxCollider" }] }] } ] })";
}

/// The beam's heading about world up, degrees.
float Heading(const engine::Transform* t) {
  const engine::Vec3 along = t->right();
  return std::atan2(-along.z, along.x) * 180.0f / 3.14159265f;
}

}  // namespace

TEST(BeamEntryTest, TheBeamWaitsAboveComesDownWithBeepsAndJoinsAtItsTime) {
  // One look at the beam, seconds after "GO": its height, whether it has joined (turning and
  // knocking), its speed, and the beeps heard since "GO".
  struct Look {
    double seconds;
    float height;
    bool joined;
    float speed;
    int beeps;
  };
  struct Case {
    const char* name;
    float joinAt, lift, drop;
    std::vector<Look> looks;
  };
  const Case cases[] = {
      {"joins after 4 s, coming down 4 m over 2 s",
       4.0f,
       4.0f,
       2.0f,
       {{1.0, 6.0f, false, 90.0f, 0},
        {2.5, 4.25f, false, 90.0f, 1},   // 1.5 s left: (3/4)² of its lift
        {3.5, 2.25f, false, 90.0f, 2},   // 0.5 s left
        {4.5, 2.0f, true, 90.0f, 2},     // in its place, turning: no speed-up yet
        {5.5, 2.0f, true, 120.0f, 2},    // a second after joining, the first speed-up
        {8.5, 2.0f, true, 150.0f, 2}}},  // and no faster than its most
      {"joins with \"GO\", in its place and without a beep",
       0.0f,
       0.0f,
       0.0f,
       {{0.5, 2.0f, true, 90.0f, 0}, {1.5, 2.0f, true, 120.0f, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::GameWorld game;
    game.LoadText("Level", Arena(c.joinAt, c.lift, c.drop));
    auto* rules = engine::FindObjectOfType<RuleManager>();
    ASSERT_TRUE(game.world().RunUntil([&] { return rules->isGameStarted(); }, 400));
    engine::AudioSystem& mixer = game.world().GetSystem<engine::AudioSystem>();
    auto* beam = engine::FindObjectOfType<Rotating>(true);
    const engine::Transform* body = beam->transform();
    const float heading = Heading(body);
    int beeps = 0;
    int voices = mixer.voiceCount();
    double now = 0.0;
    for (const Look& look : c.looks) {
      for (; now < look.seconds - 1e-6; now += game.world().settings().frameTime) {
        game.world().RunFrames(1);
        if (mixer.voiceCount() > voices) ++beeps;  // a voice started this frame
        voices = mixer.voiceCount();
      }
      SCOPED_TRACE(std::to_string(look.seconds) + " s after GO");
      EXPECT_NEAR(body->position().y, look.height, 0.1f) << "within a frame of its descent";
      EXPECT_EQ(beam->enabled(), look.joined);
      EXPECT_EQ(engine::FindObjectOfType<BeamKnock>(true)->enabled(), look.joined);
      EXPECT_EQ(engine::FindObjectOfType<BeamEntry>()->joined(), look.joined);
      EXPECT_FLOAT_EQ(beam->speed, look.speed);
      EXPECT_EQ(beeps, look.beeps);
      const bool turned = std::abs(Heading(body) - heading) > 1.0f;
      EXPECT_EQ(turned, look.joined) << "a beam turns once it has joined, and only then";
    }
  }
}
