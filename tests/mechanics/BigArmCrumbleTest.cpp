// The big-arm arena's last ground crumbling round the machine, on a small floor loaded from
// JSON: six panels in a ring, the level controller starting at once. From `from` seconds after
// "GO" a panel is warned every `every` seconds, going round the way the head turns, each
// dropping the floor's warning time later, until none is left; panels already gone are passed
// over; once it crumbles the target mark stands on the ground left.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "mechanics/BigArmCrumble.h"
#include "mechanics/BigArmFloor.h"
#include "mechanics/BigArmMark.h"
#include "mechanics/BigArmPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/ContentError.h"
#include "rules/RuleManager.h"
#include "tests/support/GameWorld.h"

namespace {

using nlohmann::json;

constexpr int kPanels = 6;
constexpr float kRadius = 8.0f;
constexpr float kFrom = 10.0f;
constexpr float kEvery = 5.0f;
// Shorter than kEvery, so a warned panel has dropped before the next is warned: with these
// numbers, warnings at 10 and 15 s and drops at 12 and 17 s.
constexpr float kWarn = 2.0f;

/// Degrees round the centre, 0 along +z, growing towards +x, in [0, 360).
float Bearing(const engine::Vec3& p) {
  // x comes first, unlike the usual atan2(y, x), to put 0 on +z: (8, 0, 0) gives 90. Points with
  // negative x come out negative and are shifted by a turn, so (-8, 0, 0) gives -90, then 270.
  const float b = glm::degrees(std::atan2(p.x, p.z));
  return b < 0.0f ? b + 360.0f : b;
}

/// The floor with kPanels panels round the origin, 60 degrees apart from bearing 0, and, 5 m
/// out along +z from the origin, a hidden target mark reading the crumble.
json Scene(bool withCrumble = true) {
  json panels = json::array();
  for (int k = 0; k < kPanels; ++k) {
    // Panel 1, at 60 degrees, lands at x = 6.93, z = 4: the same bearing convention as Bearing().
    const float a = glm::radians(60.0f * static_cast<float>(k));
    panels.push_back({{"name", "Panel " + std::to_string(k)},
                      {"position", {kRadius * std::sin(a), -0.3f, kRadius * std::cos(a)}},
                      {"components", {{{"type", "BigArmPanel"}}}}});
  }
  // dropTimes is empty, so the warnings and drops counted come from the crumble or from a test's
  // own Drop().
  json floor = {{"name", "Arena"},
                {"components",
                 {{{"type", "BigArmFloor"}, {"dropTimes", json::array()}, {"warnTime", kWarn}}}},
                {"children", panels}};
  if (withCrumble)
    floor["components"].push_back({{"type", "BigArmCrumble"}, {"from", kFrom}, {"every", kEvery}});
  // Equal near and far distances pin the mark at 5 m, which gives the tests an exact position to
  // expect.
  json mark = {{"name", "X"},
               {"active", false},
               {"components",
                {{{"type", "BigArmMark"},
                  {"nearDistance", 5.0f},
                  {"farDistance", 5.0f},
                  {"crumble", "/Arena"}}}}};
  // The path would have no crumble to find on /Arena, so it goes too.
  if (!withCrumble) mark["components"][0].erase("crumble");
  json rules = {{"name", "Rules"},
                {"components", {{{"type", "RuleManager"}, {"delayStartGame", 0}}}}};
  return {{"objects", {rules, floor, {{"name", "Head"}, {"children", {mark}}}}}};
}

class BigArmCrumbleTest : public ::testing::Test {
 protected:
  void Load(const json& scene) {
    // Seeded before the load, so the start bearing drawn for the sweep is the same on each run.
    engine::Random::InitState(3);
    game.LoadText("Crumble", scene.dump());
    game.world().RunFrames(1);
  }
  void RunUntilStarted() {
    // Returns as soon as the level has started, so the seconds the tests run afterwards count from
    // "GO".
    ASSERT_TRUE(game.world().RunUntil(
        [] { return RuleManager::instance && RuleManager::instance->isGameStarted(); }, 600));
  }
  BigArmFloor& floor() { return *engine::FindObjectOfType<BigArmFloor>(); }
  BigArmCrumble& crumble() { return *engine::FindObjectOfType<BigArmCrumble>(); }
  // Passes true to find the mark while it is inactive, as it is when the scene loads.
  engine::GameObject& mark() { return *engine::FindObjectOfType<BigArmMark>(true)->gameObject(); }
  // A panel warned and then dropped still counts here, but one dropped straight by Drop() does
  // not.
  int Warned() {
    int n = 0;
    for (const auto& p : floor().panels())
      n += p->warned();
    return n;
  }
  int Dropped() {
    int n = 0;
    for (const auto& p : floor().panels())
      n += p->dropped();
    return n;
  }
  /// Runs for seconds, noting each panel as it is warned.
  void Run(double seconds, std::vector<const BigArmPanel*>& warnedInTurn) {
    // Rounded, not truncated: a quotient such as 11.9999 would otherwise lose a frame.
    const int frames = static_cast<int>(std::lround(seconds / game.world().settings().frameTime));
    for (int f = 0; f < frames; ++f) {
      game.world().RunFrames(1);
      for (const auto& p : floor().panels()) {
        if (!p->warned()) continue;
        bool seen = false;
        for (const BigArmPanel* w : warnedInTurn)
          seen = seen || w == p.get();
        if (!seen) warnedInTurn.push_back(p.get());
      }
    }
  }

  testing_support::GameWorld game;
};

}  // namespace

TEST_F(BigArmCrumbleTest, APanelGoesEveryFewSecondsRoundTheMachineUntilNoneIsLeft) {
  Load(Scene());
  RunUntilStarted();
  struct Checkpoint {
    double secondsAfterGo;
    int warned;
    int dropped;
  };
  // 10 s after GO the first panel flashes, and 2 s later it drops; one more every 5 s.
  const Checkpoint table[] = {
      {9.9, 0, 0},  {10.1, 1, 0}, {12.1, 1, 1}, {14.9, 1, 1},
      {15.1, 2, 1}, {17.1, 2, 2}, {35.1, 6, 5}, {37.1, 6, 6},
  };
  std::vector<const BigArmPanel*> inTurn;
  double at = 0.0;
  for (const Checkpoint& c : table) {
    // The world runs on from row to row, so only the difference is run: 0.2 s between the first
    // two rows.
    Run(c.secondsAfterGo - at, inTurn);
    at = c.secondsAfterGo;
    SCOPED_TRACE(testing::Message() << c.secondsAfterGo << " s after GO");
    EXPECT_EQ(Warned(), c.warned);
    EXPECT_EQ(Dropped(), c.dropped);
    EXPECT_EQ(crumble().begun(), c.secondsAfterGo >= kFrom);
  }
  ASSERT_EQ(inTurn.size(), static_cast<size_t>(kPanels));
  // The first is the first panel at or past the drawn bearing; each next one 60 degrees on.
  const float start = crumble().startBearing();
  const float first = Bearing(inTurn[0]->transform()->position());
  // Adding 360 before fmod handles the wrap past north: with a start of 310 the first panel is at
  // 0, and 0 - 310 + 360 = 50, under the 60 degree spacing.
  EXPECT_LT(std::fmod(first - start + 360.0f, 360.0f), 60.0f) << "start " << start;
  for (size_t k = 1; k < inTurn.size(); ++k) {
    const float step = std::fmod(Bearing(inTurn[k]->transform()->position()) -
                                     Bearing(inTurn[k - 1]->transform()->position()) + 360.0f,
                                 360.0f);
    EXPECT_NEAR(step, 60.0f, 0.1f) << "panel " << k << " of the sweep";
  }
  Run(30.0, inTurn);
  EXPECT_EQ(Dropped(), kPanels) << "nothing comes back, nothing more goes";
}

TEST_F(BigArmCrumbleTest, PanelsAlreadyGoneArePassedOver) {
  Load(Scene());
  RunUntilStarted();
  // Both go before the sweep begins, leaving four panels for it.
  floor().panels()[1]->Drop();
  floor().panels()[4]->Drop();
  std::vector<const BigArmPanel*> inTurn;
  // Four warnings, at 10, 15, 20 and 25 s, seen at 25.1 s.
  Run(kFrom + 3 * kEvery + 0.1, inTurn);
  ASSERT_EQ(inTurn.size(), 4u);
  for (const BigArmPanel* p : inTurn) {
    EXPECT_NE(p, floor().panels()[1].get());
    EXPECT_NE(p, floor().panels()[4].get());
  }
  EXPECT_EQ(crumble().steps(), 4);
  for (const auto& p : floor().panels())
    EXPECT_EQ(crumble().StepsBefore(*p), -1) << "every panel is warned or gone";
  Run(kWarn, inTurn);
  EXPECT_EQ(Dropped(), kPanels) << "the last standing went a step after the other three";
}

TEST_F(BigArmCrumbleTest, TellsHowSoonEachStandingPanelGoes) {
  Load(Scene());
  RunUntilStarted();
  std::vector<const BigArmPanel*> inTurn;
  // One second after the first warning, so the next is 4 s away.
  Run(kFrom + 1.0, inTurn);
  ASSERT_EQ(inTurn.size(), 1u);
  EXPECT_EQ(crumble().StepsBefore(*inTurn[0]), -1);
  int next = 0, last = 0;
  for (const auto& p : floor().panels()) {
    const int before = crumble().StepsBefore(*p);
    if (before == 0) {
      ++next;
      EXPECT_NEAR(crumble().SecondsBefore(*p), kEvery - 1.0f, 0.05f);
    }
    // Five panels still stand, numbered 0 to 4 in the sweep. The last has 4 + 5 * 4 = 24 s left,
    // which is 35 s after "GO".
    if (before == kPanels - 2) {
      ++last;
      EXPECT_NEAR(crumble().SecondsBefore(*p), kEvery - 1.0f + kEvery * (kPanels - 2), 0.05f);
    }
  }
  EXPECT_EQ(next, 1);
  EXPECT_EQ(last, 1);
}

TEST_F(BigArmCrumbleTest, OnceTheGroundCrumblesTheMarkStandsOnWhatIsLeftOfIt) {
  Load(Scene());
  RunUntilStarted();
  // The position is read with no frame run in between, so the mark must take its place on being
  // activated. Hiding it again lets each later step place it afresh.
  mark().SetActive(true);
  const engine::Vec3 before = mark().transform()->position();
  EXPECT_NEAR(before.z, 5.0f, 1e-4f) << "along the aim while the ground stands";
  EXPECT_NEAR(before.x, 0.0f, 1e-4f);
  mark().SetActive(false);
  std::vector<const BigArmPanel*> inTurn;
  for (int step = 0; step < kPanels; ++step) {
    // Stops at 10.1, 15.1 and so on to 35.1 s, just after each warning.
    Run(step == 0 ? kFrom + 0.1 : kEvery, inTurn);
    SCOPED_TRACE(testing::Message() << step + 1 << " panels warned");
    mark().SetActive(true);
    const engine::Vec3 at = mark().transform()->position();
    mark().SetActive(false);
    const BigArmPanel* ground = floor().NearestSafePanel(engine::Vec3{0.0f, 0.0f, 5.0f});
    // Reached at the last step, when the sixth panel is warned but has not yet dropped: a warned
    // panel no longer counts as safe ground.
    if (!ground) {
      EXPECT_NEAR(at.z, 5.0f, 1e-4f) << "no ground left: along the aim again";
      continue;
    }
    const engine::Vec3 centre = ground->transform()->position();
    EXPECT_NEAR(at.x, centre.x, 1e-3f);
    EXPECT_NEAR(at.z, centre.z, 1e-3f);
    // Only x and z follow the panel; its centre lies at -0.3.
    EXPECT_NEAR(at.y, before.y, 1e-4f) << "at the floor's height still";
  }
}

TEST_F(BigArmCrumbleTest, ACrumbleWithoutAFloorIsAContentError) {
  json scene = Scene(false);
  scene["objects"].push_back({{"name", "Loose"}, {"components", {{{"type", "BigArmCrumble"}}}}});
  // Seeds and loads by hand because Load() would run the first frame, where the error is expected,
  // outside the try.
  engine::Random::InitState(3);
  game.LoadText("Crumble", scene.dump());
  try {
    game.world().RunFrames(1);
    ADD_FAILURE() << "no content error";
  } catch (const engine::ContentError& e) {
    // The whole text is compared, so the scene file, object path and component must all be named.
    EXPECT_EQ(std::string(e.what()),
              "scenes/Crumble.json: /Loose: BigArmCrumble: expected a BigArmFloor on the same "
              "object");
  }
}
