// One chest effect on a small stage: the closed chest at start, one opening however often it
// is played, the open chest and the burst after it, and the burst index kept within its range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gacha/LootBoxController.h"
#include "platform/core/World.h"
#include "tests/support/GameWorld.h"

namespace {

// Index 0 is null in both lists. With idEffect 1 the closed chest is icon 1, the open chest icon 2
// and the burst effect 1, so reordering the entries changes what the tests see.
constexpr const char* kStage = R"({"objects": [{"name": "Chest", "components": [{
  "type": "LootBoxController", "idEffect": 1,
  "IconTemplates": [null, {"prefab": "ChestEpicClosed"}, {"prefab": "ChestEpicOpen"}],
  "EffectTemplates": [null, {"prefab": "ChestBurstEpic"}]}]}]})";

class LootBoxControllerTest : public ::testing::Test {
 protected:
  LootBoxControllerTest() {
    game.LoadText("Stage", kStage);
    chest = engine::FindObjectOfType<LootBoxController>();
    // One frame after loading lets the chest put up its closed model, which the first test expects
    // before anything is played.
    game.world().Frame();
  }
  std::vector<std::string> Tagged(const char* tag) {
    std::vector<std::string> names;
    for (engine::GameObject* o : game.world().FindGameObjectsWithTag(tag)) {
      if (!o->isBeingDestroyed()) names.push_back(o->name());
    }
    return names;
  }
  testing_support::GameWorld game;
  LootBoxController* chest = nullptr;
};

}  // namespace

TEST_F(LootBoxControllerTest, AClosedChestStandsUntilPlayedThenOpensWithOneBurst) {
  EXPECT_EQ(Tagged("Icon"), std::vector<std::string>{"ChestEpicClosed(Clone)"});
  std::vector<LootBoxController::Cue> cues;
  // The callback is static and holds a reference to the local cues, so it must not outlive this
  // test.
  LootBoxController::playCue = [&cues](LootBoxController::Cue c) { cues.push_back(c); };
  chest->Play();
  chest->Play();  // a second tap while it opens starts nothing
  EXPECT_TRUE(chest->isOpened);
  game.RunSeconds(0.5);
  EXPECT_EQ(Tagged("Icon"), std::vector<std::string>{"ChestEpicOpen(Clone)"});
  EXPECT_EQ(Tagged("Effects"), std::vector<std::string>{"ChestBurstEpic(Clone)"});
  // Exactly three cues, in this order, show that the second Play started no opening of its own.
  EXPECT_EQ(cues, (std::vector<LootBoxController::Cue>{LootBoxController::Cue::Shake,
                                                       LootBoxController::Cue::Open,
                                                       LootBoxController::Cue::Burst}));
  // Reset before cues goes out of scope. The checks above are EXPECTs, which do not leave the test
  // on failure, so this line is still reached.
  LootBoxController::playCue = nullptr;

  chest->Play();
  game.RunSeconds(0.5);
  EXPECT_EQ(Tagged("Effects").size(), 1u) << "an opened chest plays again only once cleared";

  chest->ClearAll();
  // The frame lets the clearing take effect before the tags are looked up.
  game.world().Frame();
  EXPECT_TRUE(Tagged("Icon").empty());
  EXPECT_TRUE(Tagged("Effects").empty());
  chest->Play();
  game.RunSeconds(0.5);
  EXPECT_EQ(Tagged("Icon"), std::vector<std::string>{"ChestEpicOpen(Clone)"}) << "cleared: again";
}

TEST_F(LootBoxControllerTest, ChangingTheBurstKeepsItsIndexWithinOneAndTwentyFive) {
  struct Case {
    int from, by, expected;
  };
  // 3 + 30 = 33 is held at 25, 3 - 10 = -7 is raised to 1, and 3 + 2 = 5 lies within the range and
  // stays.
  for (const Case& c : {Case{3, 30, 25}, Case{3, -10, 1}, Case{3, 2, 5}}) {
    chest->idEffect = c.from;
    chest->ChangedFx(c.by);
    EXPECT_EQ(chest->idEffect, c.expected) << c.from << " + " << c.by;
  }
  game.RunSeconds(0.3);
  // Three changes in a row still leave a single closed chest, not one for each change.
  EXPECT_EQ(Tagged("Icon"), std::vector<std::string>{"ChestEpicClosed(Clone)"})
      << "the closed chest is rebuilt";
}
