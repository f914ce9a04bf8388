// The match record, a bot's identity and the player's identity: defaults of a fresh install,
// the colours of a new bot, their files, and a match carried across runs.
#include <gtest/gtest.h>

#include "flow/CharacterInfo.h"
#include "flow/PlayerMatchManager.h"
#include "flow/PlayerSelectManager.h"
#include "platform/core/Random.h"
#include "tests/support/SaveWorld.h"

namespace {

// Pins down the defaults and the saved form of the match and player records, and the colours a
// CharacterInfo draws for itself. Each test begins with the storage of a fresh install. Opening a
// record through instance() creates its file, the quit notification writes later changes, and
// Restart() drops the copies in memory so that the next instance() reads from disk. References
// taken before a restart are therefore not used after it.
class MatchRecordsTest : public ::testing::Test {
 protected:
  testing_support::SaveWorld saves;
};

}  // namespace

TEST_F(MatchRecordsTest, AFreshInstallOpensBothRecordsWithTheirDefaults) {
  const PlayerMatchManager::Data& match = PlayerMatchManager::Data::instance();
  EXPECT_TRUE(match.firstTime);
  EXPECT_TRUE(match.isNewMatch);
  EXPECT_EQ(match.curL, 0);
  EXPECT_TRUE(match.qualified.empty());
  EXPECT_TRUE(match.playedLevels.empty());
  EXPECT_TRUE(match.matchesCharacters.empty());
  const PlayerSelectManager::Data& player = PlayerSelectManager::Data::instance();
  EXPECT_EQ(player.playerName, "Player");
  EXPECT_EQ(player.currentCharacter, 0);
  EXPECT_EQ(player.currentVersion, "1.0");
  // The files exist although nothing was saved explicitly and no quit was signalled: opening the
  // records is enough.
  EXPECT_TRUE(saves.Exists("(PlayerMatchManager+Data).ea"));
  EXPECT_TRUE(saves.Exists("(PlayerSelectManager+Data).ea"));
  // Compares the exact text, so renaming or reordering a field shows up here before it affects
  // files that players already have.
  EXPECT_EQ(player.ToJson(),
            R"({"playerName":"Player","currentCharacter":0,"currentVersion":"1.0"})");
  EXPECT_EQ(match.ToJson(),
            R"({"firstTime":true,"curL":0,"isNewMatch":true,"qualified":[],"playedLevels":[],)"
            R"("matchesCharacters":[]})");
}

TEST_F(MatchRecordsTest, ANewBotGetsANameColourThenSixModelColoursAllBrightAndOpaque) {
  // The generator is seeded twice with the same value. The seven draws taken here by hand must be
  // the ones the constructor takes, in the same order: draws[0] is the name colour and draws[i +
  // 1] colours part i.
  engine::Random::InitState(7);
  std::vector<engine::Color> draws;
  for (int i = 0; i < 7; ++i)
    draws.push_back(engine::Random::ColorHSV(0, 1, CharacterInfo::kMinSaturation,
                                             CharacterInfo::kMaxSaturation,
                                             CharacterInfo::kMinValue, 1));
  engine::Random::InitState(7);
  const CharacterInfo bot(1, "Bolt", 4);
  EXPECT_EQ(bot.id, 1);
  EXPECT_EQ(bot.name, "Bolt");
  EXPECT_EQ(bot.hatId, 4);
  EXPECT_EQ(bot.playerColor, draws[0]);
  ASSERT_EQ(bot.colors.size(), 6u);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(bot.colors[i], draws[i + 1]);
  // Fifty more bots, continuing from the same random sequence, test the limits on many colours
  // instead of seven.
  for (int i = 0; i < 50; ++i) {
    const CharacterInfo other(1, "Any", -1);
    EXPECT_EQ(other.colors.size(), 6u);
    EXPECT_EQ(other.playerColor.a, 1.0f);
    std::vector<engine::Color> all = other.colors;
    all.push_back(other.playerColor);
    for (const auto& c : all) {
      EXPECT_EQ(c.a, 1.0f);
      // In HSV the value is the largest channel and the saturation is (hi - lo) / hi. Channels of
      // 0.9, 0.6 and 0.45 give a value of 0.9 and a saturation of 0.5. The 1e-4 below absorbs
      // rounding in the conversion.
      const float lo = std::min({c.r, c.g, c.b}), hi = std::max({c.r, c.g, c.b});
      EXPECT_GE(lo, 0.0f);
      EXPECT_LE(hi, 1.0f);
      EXPECT_GE(hi, CharacterInfo::kMinValue - 1e-4f) << "no dark bodies or heads";
      EXPECT_GE((hi - lo) / hi, CharacterInfo::kMinSaturation - 1e-4f) << "no greys";
    }
  }
}

TEST_F(MatchRecordsTest, AMatchInProgressComesBackExactlyInTheNextRun) {
  auto& match = PlayerMatchManager::Data::instance();
  match.firstTime = false;
  match.isNewMatch = false;
  match.curL = 3;
  match.playedLevels = {0, 3};
  // Hat -1 means no hat, and it has to survive the round trip like any other number.
  match.matchesCharacters = {CharacterInfo(1, "Bolt", 4), CharacterInfo(1, "Nova", -1)};
  // Holds positions in matchesCharacters, not ids: 1 is Nova, while both bots have the id 1.
  match.qualified = {1};
  // A letter outside ASCII checks that the text encoding survives saving and loading.
  PlayerSelectManager::Data::instance().playerName = "Zoë";
  const std::string json = match.ToJson();
  // A copy, not a reference, because it is compared after the restart has replaced the record.
  const CharacterInfo first = match.matchesCharacters[0];
  saves.world().NotifyApplicationQuit();

  saves.Restart();
  const auto& back = PlayerMatchManager::Data::instance();
  EXPECT_EQ(back.ToJson(), json);
  EXPECT_FALSE(back.firstTime);
  ASSERT_EQ(back.matchesCharacters.size(), 2u);
  EXPECT_EQ(back.matchesCharacters[1].name, "Nova");
  // Exact equality of floats: the file must keep enough digits to restore each channel unchanged.
  EXPECT_EQ(back.matchesCharacters[0].colors, first.colors) << "colours read back exactly";
  EXPECT_EQ(back.matchesCharacters[0].playerColor, first.playerColor);
  EXPECT_EQ(PlayerSelectManager::Data::instance().playerName, "Zoë");
  EXPECT_NE(json.find(R"("playerColor":{"r":)"), std::string::npos)
      << "a colour is an object of r, g, b, a";
}

TEST_F(MatchRecordsTest, TheOwnersAreSceneBoundSingleInstances) {
  engine::GameObject* o = saves.world().CreateGameObject("FindMatch");
  // Adding the component is enough to set instance; no frame has to run first.
  auto* manager = o->AddComponent<PlayerMatchManager>();
  EXPECT_EQ(PlayerMatchManager::instance.get(), manager);
  auto* select = o->AddComponent<PlayerSelectManager>();
  EXPECT_EQ(PlayerSelectManager::instance.get(), select);
}
