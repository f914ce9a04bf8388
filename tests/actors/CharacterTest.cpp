// Contestant models from the game's own templates: loading a model under an actor, a bot's
// colours and hat, hats on the mount, random colours, bot names, the reports an actor makes, and
// riding a moving platform.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "actors/Character.h"
#include "actors/Enemy.h"
#include "actors/Player.h"
#include "flow/GameConfig.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "rules/RuleManager.h"
#include "shop/ItemEquipt.h"
#include "tests/support/GameWorld.h"

namespace {

// LeftOver is a model already sitting under Figure, moved and turned away from the parent's pose.
// The loading test can therefore tell the newly loaded model, which must have a zero local pose,
// from the one it replaces.
const char* kStage = R"({ "objects": [
  { "name": "Floor", "position": [0, -0.5, 0], "scale": [40, 1, 40],
    "components": [{ "type": "BoxCollider" }] },
  { "name": "Rules", "components": [{ "type": "RuleManager", "delayStartGame": 0 }] },
  { "name": "Figure", "components": [{ "type": "Player", "dontLoadCharacter": true }],
    "children": [{ "prefab": "Character_Buddy", "name": "LeftOver", "position": [1, 2, 3],
                   "rotation": [0, 90, 0] }] } ] })";

class CharacterTest : public ::testing::Test {
 protected:
  CharacterTest() { game.LoadText("Stage", kStage); }

  /// A bot as the spawner makes one: its identity given, its model loaded, in one frame.
  Enemy* SpawnBot(const CharacterInfo& info) {
    // No frame runs in here, so a test can still look at the bot, or change its model, before the
    // first frame applies colours and hat.
    auto* bot = game.world().CreateGameObject("Bot")->AddComponent<Enemy>();
    bot->LoadInfo(4, info);
    bot->LoadCharacter(BaseActor::GetRandomCharacterId());
    return bot;
  }
  static std::vector<ItemEquipt*> Hats(Character* model) {
    // Searches below the hat mount only, so a hat attached anywhere else on the model would not be
    // counted.
    return model->hatContainer->gameObject()->GetComponentsInChildren<ItemEquipt>();
  }
  static const CharacterInfo& Info() {
    static const CharacterInfo info = [] {
      CharacterInfo i;
      i.id = 1;
      i.hatId = 14;
      i.name = "Noodle";
      // Each entry differs, from (0, 0.5, 1) for k = 0 to (0.5, 0.5, 0.5) for k = 5, so a part
      // given its neighbour's colour fails the comparison.
      for (int k = 0; k < 6; ++k)
        i.colors.push_back({0.1f * k, 0.5f, 1.0f - 0.1f * k, 1.0f});
      return i;
    }();
    return info;
  }

  testing_support::GameWorld game;
};

}  // namespace

TEST_F(CharacterTest, LoadingAModelReplacesTheTemplatesLeftOverAndHappensOnce) {
  auto* figure = game.world().Find("Figure")->GetComponent<Player>();
  Character* model = figure->LoadCharacter(0);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(figure->loadedCharacter(), model);
  EXPECT_EQ(model->transform()->parent(), figure->transform());
  EXPECT_EQ(model->transform()->localPosition(), engine::Vec3(0.0f));
  EXPECT_EQ(model->transform()->localRotation(), engine::Quat(1, 0, 0, 0));
  EXPECT_EQ(model->gameObject()->name(), "Character_Bean(Clone)");
  EXPECT_EQ(figure->animator(), model->animator());
  EXPECT_NE(model->Col(), nullptr);

  // Asks for a different id on purpose: a reload would produce another object, so getting the same
  // pointer back shows that the request was ignored.
  EXPECT_EQ(figure->LoadCharacter(1), model) << "a second load keeps the first model";
  // The left-over is looked up only after a frame, since its removal need not take effect inside
  // LoadCharacter itself.
  game.world().Frame();
  EXPECT_EQ(game.world().Find("Figure/LeftOver"), nullptr) << "the left-over is gone";
  EXPECT_EQ(figure->gameObject()->GetComponentsInChildren<Character>().size(), 1u);
}

TEST_F(CharacterTest, AnIdBeyondTheCharactersIsAnIndexError) {
  auto* figure = game.world().Find("Figure")->GetComponent<Player>();
  // The figure of this fresh stage has no loaded model yet, so the rule that a second load keeps
  // the first model cannot hide the bad id.
  EXPECT_THROW(figure->LoadCharacter(7), std::out_of_range);
}

TEST_F(CharacterTest, ABotColoursItsSixPartsAndPutsOnItsHatBeforeItsFirstFrame) {
  Enemy* bot = SpawnBot(Info());
  Character* model = bot->loadedCharacter();
  EXPECT_TRUE(model->smr.empty()) << "nothing coloured before the first frame";
  game.world().Frame();

  ASSERT_EQ(model->smr.size(), 6u);
  // A part's index in smr picks its colour, so this order is part of a bot's look: reordering the
  // parts in the template's hierarchy would recolour the bots.
  const char* parts[] = {"Torso", "HeadMesh", "ArmMesh", "ArmMesh", "LegMesh", "LegMesh"};
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(model->smr[i]->gameObject()->name(), parts[i]) << "hierarchy order";
    EXPECT_TRUE(model->smr[i]->hasOwnMaterial());
    EXPECT_EQ(model->smr[i]->sharedMaterial()->color, Info().colors[i]);
  }
  // The eye also has a MeshRenderer but is not among the six parts. It must go on sharing the
  // template's material.
  auto* eye = model->transform()->Find("Hips/Body/Head/EyeL")->GetComponent<engine::MeshRenderer>();
  EXPECT_FALSE(eye->hasOwnMaterial()) << "the eyes keep their colour";
  ASSERT_EQ(Hats(model).size(), 1u);
  EXPECT_EQ(Hats(model)[0]->gameObject()->name(), "Hat_PropellerCap(Clone)");
}

TEST_F(CharacterTest, OnlyTheActivePartsTakeColoursAndTooFewColoursIsAnIndexError) {
  Enemy* bot = SpawnBot(Info());
  Character* model = bot->loadedCharacter();
  // The legs go off before the first frame because that is when the parts are collected and
  // coloured; six parts less two leaves four.
  model->transform()->Find("Hips/LegL")->gameObject()->SetActive(false);
  model->transform()->Find("Hips/LegR")->gameObject()->SetActive(false);
  game.world().Frame();
  ASSERT_EQ(model->smr.size(), 4u) << "four parts take colours 0 to 3";
  EXPECT_EQ(model->smr[3]->sharedMaterial()->color, Info().colors[3]);

  CharacterInfo short_ = Info();
  // Five colours cover indices 0 to 4, so the sixth part asks for index 5.
  short_.colors.resize(5);
  // The legs must be active again for the error to appear: with four active parts, five colours
  // would be enough.
  model->transform()->Find("Hips/LegL")->gameObject()->SetActive(true);
  model->transform()->Find("Hips/LegR")->gameObject()->SetActive(true);
  EXPECT_THROW(model->LoadSkin(short_), std::out_of_range);
}

TEST_F(CharacterTest, HatsReplaceEachOtherOnTheMount) {
  Character* model = SpawnBot(Info())->loadedCharacter();
  // This frame puts on hat 14 from the bot's identity, so the -1 that follows has a hat to remove.
  game.world().Frame();
  model->LoadHat(-1);
  game.world().Frame();
  EXPECT_TRUE(Hats(model).empty()) << "-1 leaves the mount empty";

  // No frame runs between the two calls, so the second must also replace a hat mounted moments
  // before in the same frame.
  model->LoadHat(5);
  model->LoadHat(5);
  game.world().Frame();
  ASSERT_EQ(Hats(model).size(), 1u) << "the same hat twice is one hat";
  ItemEquipt* beanie = Hats(model)[0];
  EXPECT_EQ(beanie->gameObject()->name(), "Hat_Beanie(Clone)");
  // The expected pose comes from the worn model in the catalogue, so adjusting the hat's template
  // does not break this check.
  const ItemEquipt* worn = ShopDataBase::GetItemEquip(5);
  EXPECT_EQ(beanie->transform()->localPosition(), worn->transform()->localPosition())
      << "the template's local pose";
  EXPECT_EQ(beanie->transform()->parent(), model->hatContainer.get());

  // 30 is the last worn model and 31 the first id past it, so the pair pins both sides of the
  // limit.
  model->LoadHat(30);
  game.world().Frame();
  ASSERT_EQ(Hats(model).size(), 1u);
  EXPECT_EQ(Hats(model)[0]->gameObject()->name(), "Hat_RoyalCrown(Clone)");
  EXPECT_THROW(model->LoadHat(31), std::out_of_range);
}

TEST_F(CharacterTest, RandomColoursGoToEachPartsOwnMaterial) {
  Character* model = SpawnBot(Info())->loadedCharacter();
  game.world().Frame();
  model->RandomColor();
  // A set drops repeats, so it reaches six entries only if all six parts differ in red, green or
  // blue.
  std::set<std::tuple<float, float, float>> colours;
  for (const auto& part : model->smr) {
    ASSERT_TRUE(part->hasOwnMaterial());
    const engine::Color c = part->sharedMaterial()->color;
    colours.insert({c.r, c.g, c.b});
  }
  EXPECT_EQ(colours.size(), 6u) << "a fresh colour for every part";
  // Character 1 is the template the bot's model was copied from. Colouring a shared material
  // instead of the part's own would change this one, and with it every other model using it.
  Character* buddy = GameConfig::Require().data.characters[1].get();
  const engine::Material* skin = buddy->transform()
                                     ->Find("Hips/Body/Torso")
                                     ->GetComponent<engine::MeshRenderer>()
                                     ->sharedMaterial();
  EXPECT_EQ(skin->color, (engine::Color{0.22f, 0.78f, 0.74f, 1.0f})) << "the template is untouched";
}

TEST_F(CharacterTest, BotsAreTheSecondCharacterAndDrawTheirNamesFromTheConfiguration) {
  const std::vector<std::string>& names = GameConfig::Require().data.characterNames;
  std::set<std::string> drawn;
  // Many draws make the spread check below steady: from a list of 100 names, for example, 300 even
  // draws would miss only about five, far from the half that fails the test.
  for (int i = 0; i < 300; ++i) {
    EXPECT_EQ(BaseActor::GetRandomCharacterId(), 1);
    const std::string name = BaseActor::GetRandomCharacterName();
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    drawn.insert(name);
  }
  EXPECT_GT(drawn.size(), names.size() / 2) << "draws spread over the whole list";
}

TEST_F(CharacterTest, AnActorReportsItsFinishAndItsEliminationOnceEach) {
  Enemy* bot = SpawnBot(Info());
  game.RunSeconds(1.2);
  RuleManager* rules = RuleManager::instance.get();
  // Stops the test if the match is not running, since the reports and counters checked below are
  // meant for a started match.
  ASSERT_TRUE(rules->isGameStarted());
  EXPECT_TRUE(bot->TryQualified());
  EXPECT_FALSE(bot->TryQualified());
  EXPECT_TRUE(bot->Eliminated()) << "the two flags are independent";
  EXPECT_FALSE(bot->Eliminated());
  EXPECT_TRUE(bot->isQualified);
  EXPECT_TRUE(bot->isEliminated);
  // Each report was made twice but counted once, so a repeated contact with the finish or a second
  // elimination cannot use up another place.
  EXPECT_EQ(rules->currentQualified, 1);
  EXPECT_EQ(rules->currentElimination, 1);
}

TEST_F(CharacterTest, AContestantRidesAMovingPlatformAndStepsOffWhereItStands) {
  // The platform's top lies at 0.25 + 0.5 / 2 = 0.5, and the contestant starts at 1.0, so it has
  // to fall and make contact before it can ride.
  const char* kPlatform = R"({ "objects": [
    { "name": "Floor", "position": [0, -0.5, 0], "scale": [40, 1, 40],
      "components": [{ "type": "BoxCollider" }] },
    { "name": "Platform", "tag": "MovingPlatform", "position": [0, 0.25, 0], "scale": [4, 0.5, 4],
      "components": [{ "type": "BoxCollider" }, { "type": "Rigidbody", "isKinematic": true }] },
    { "prefab": "PlayerContestant", "name": "Player", "position": [0, 1.0, 0] } ] })";
  // The capture has to exist before the contestant lands, or the message checked below would be
  // missed.
  engine::Log::Capture log;
  game.LoadText("Platform", kPlatform);
  game.RunSeconds(0.5);  // falls onto the platform
  engine::Transform* platform = game.world().Find("Platform")->transform();
  auto* player = engine::FindObjectOfType<Player>();
  EXPECT_TRUE(log.Contains("on Moving Platform"));
  ASSERT_EQ(player->transform()->parent(), platform) << "the contestant's root rides, body and all";
  EXPECT_EQ(player->loadedCharacter()->transform()->parent(), player->transform());

  const float startX = player->transform()->position().x;
  // 60 steps of 0.02 m make the 1.2 m expected below, and the contestant stays well within the
  // platform's 4 m width.
  for (int i = 0; i < 60; ++i) {
    platform->Translate({0.02f, 0.0f, 0.0f});
    game.world().Frame();
  }
  EXPECT_NEAR(player->transform()->position().x - startX, 1.2f, 0.1f) << "carried along";

  player->transform()->set_position({10.0f, 0.05f, 10.0f});  // off the platform, on the floor
  game.RunSeconds(0.2);
  EXPECT_EQ(player->transform()->parent(), nullptr) << "detached once the contact ends";
  EXPECT_NEAR(player->transform()->position().x, 10.0f, 0.1f) << "it keeps its world position";
  // 30 steps of 0.05 m move the platform 1.5 m, far more than the 0.1 m tolerance, so a contestant
  // still attached would be noticed.
  for (int i = 0; i < 30; ++i) {
    platform->Translate({0.05f, 0.0f, 0.0f});
    game.world().Frame();
  }
  EXPECT_NEAR(player->transform()->position().x, 10.0f, 0.1f) << "and no longer follows";
}
