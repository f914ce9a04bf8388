// The contestant figure in its studio, from the game's own template: dressing it as a bot or as
// the player, its animator, its camera filming into a render texture, and the bot it makes for
// a new match.
#include <gtest/gtest.h>

#include "actors/Character.h"
#include "actors/SkinnedMeshRenderer.h"
#include "flow/MatchItem.h"
#include "flow/MatchPairRender.h"
#include "flow/PlayerMatchManager.h"
#include "platform/animation/Animator.h"
#include "platform/render/Camera.h"
#include "shop/ItemEquipt.h"
#include "tests/support/GameWorld.h"

namespace {

// Loads a scene holding just the MatchPairRender prefab and dresses the figure in it. LoadFigure
// puts a model on the display actor, and the colours, hat and animator booleans are then checked
// on that model, while RenderInto points the studio camera at a texture. LoadCharacter does both
// and also deals with the match record: isNewMatch decides whether it appends a bot or shows one
// already stored.
const char* kStudio = R"({ "objects": [
  { "prefab": "MatchPairRender", "name": "Studio", "position": [1000, 1000, 1000] } ] })";

class MatchPairRenderTest : public ::testing::Test {
 protected:
  MatchPairRenderTest() {
    game.LoadText("Studio", kStudio);
    // Found by type, so it stays null if the prefab lacks the component; the first test checks for
    // that.
    figure = engine::FindObjectOfType<MatchPairRender>();
  }
  static CharacterInfo Bot() {
    CharacterInfo info;
    info.id = 1;
    info.hatId = 7;
    info.name = "Waffles";
    // Red rises by 0.1 per part, from 0 to 0.5, so a renderer's red channel tells which entry of
    // the list it received.
    for (int k = 0; k < CharacterInfo::kColorCount; ++k)
      info.colors.push_back({0.1f * k, 0.4f, 0.9f, 1.0f});
    return info;
  }
  static int Hats(Character* model) {
    return static_cast<int>(
        model->hatContainer->gameObject()->GetComponentsInChildren<ItemEquipt>().size());
  }

  testing_support::GameWorld game;
  MatchPairRender* figure = nullptr;
};

TEST_F(MatchPairRenderTest, TheTemplateHasADisplayActorAndAStudioCamera) {
  ASSERT_NE(figure, nullptr);
  ASSERT_TRUE(figure->player);
  // With this flag set the actor stays without a model until the figure is dressed, which the last
  // check here confirms.
  EXPECT_TRUE(figure->player->dontLoadCharacter);
  ASSERT_NE(figure->studio(), nullptr);
  EXPECT_EQ(figure->player->loadedCharacter(), nullptr) << "no model before it is dressed";
}

TEST_F(MatchPairRenderTest, DressedAsABotItWearsTheBotsModelColoursAndHat) {
  Character* model = figure->LoadFigure(Bot());
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model, figure->player->loadedCharacter());
  ASSERT_EQ(model->smr.size(), 6u);
  for (size_t i = 0; i < model->smr.size(); ++i)
    EXPECT_FLOAT_EQ(model->smr[i]->material()->color.r, 0.1f * static_cast<float>(i));
  EXPECT_EQ(Hats(model), 1);
}

TEST_F(MatchPairRenderTest, ASecondDressingChangesTheHatAndKeepsTheModelWhereItStands) {
  Character* model = figure->LoadFigure(0, 3);
  const engine::Vec3 stand = model->transform()->localPosition();
  // The character index is the same as before, so the existing model is kept and only the hat
  // changes.
  EXPECT_EQ(figure->LoadFigure(0, -1), model);
  game.world().RunFrames(1);  // the old hat goes at the end of the frame
  EXPECT_EQ(Hats(model), 0) << "hat -1 takes the hat off";
  // Dressing moves the model by an offset; adding it again on each call would make the figure
  // drift.
  EXPECT_EQ(model->transform()->localPosition(), stand) << "the offset is added once";
}

TEST_F(MatchPairRenderTest, AnimatorBooleansReachTheModelAndAreIgnoredWithoutOne) {
  // Must not crash: callers may set a boolean before the model is loaded.
  figure->SetBool("isDancing", true);  // no model yet: nothing happens
  figure->LoadFigure(0, -1);
  figure->SetBool("isDancing", true);
  EXPECT_TRUE(figure->player->animator()->GetBool("isDancing"));
}

TEST_F(MatchPairRenderTest, TheStudioCameraFilmsIntoTheGivenTexture) {
  engine::Texture portrait(64, 64, true);
  figure->RenderInto(&portrait);
  EXPECT_EQ(figure->studio()->targetTexture(), &portrait);
}

TEST_F(MatchPairRenderTest, InANewMatchTheFigureMakesABotAndAppendsItToTheRecord) {
  PlayerMatchManager::Data& match = PlayerMatchManager::Data::instance();
  ASSERT_TRUE(match.isNewMatch);
  engine::Texture portrait(64, 64, true);
  figure->LoadCharacter(0, &portrait, nullptr, "Pickles", 12);
  ASSERT_EQ(match.matchesCharacters.size(), 1u);
  const CharacterInfo& bot = match.matchesCharacters[0];
  EXPECT_EQ(bot.name, "Pickles");
  EXPECT_EQ(bot.hatId, 12);
  // The bot was made at index 0 and still has id 1, so id is not its position in the list.
  EXPECT_EQ(bot.id, 1);
  EXPECT_EQ(bot.colors.size(), 6u);
  EXPECT_EQ(figure->studio()->targetTexture(), &portrait);
}

TEST_F(MatchPairRenderTest, InAContinuingMatchTheFigureIsTheRecordsBotAndTheRecordStays) {
  PlayerMatchManager::Data& match = PlayerMatchManager::Data::instance();
  match.isNewMatch = false;
  match.matchesCharacters = {Bot(), Bot()};
  match.matchesCharacters[1].name = "Biscuit";
  engine::Texture portrait(64, 64, true);
  // The record's second bot is shown, so the name and hat passed here must not create a new entry.
  figure->LoadCharacter(1, &portrait, nullptr, "Ignored", 0);
  EXPECT_EQ(match.matchesCharacters.size(), 2u);
  ASSERT_NE(figure->player->loadedCharacter(), nullptr);
  // Part 2 of a bot made by Bot() has a red of 0.1 * 2 = 0.2, so this value shows that the colours
  // came from the record.
  EXPECT_FLOAT_EQ(figure->player->loadedCharacter()->smr[2]->material()->color.r, 0.2f);
}

}  // namespace
