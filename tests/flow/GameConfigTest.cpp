// The game configuration: the product data the game ships (characters, hats, prices, bot names,
// bullets) meets what the code relies on, the catalogue reads through ShopDataBase, and a broken
// configuration is a clear error naming the field.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

#include "actors/Character.h"
#include "flow/GameConfig.h"
#include "platform/data/ContentError.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "shop/ShopDataBase.h"
#include "shop/ShopItem.h"
#include "tests/support/GameWorld.h"

namespace {

// Checks the shipped configuration inside a world built on the game's assets, then feeds
// hand-written broken configurations to the same loader. The fixture tests share one view of the
// parsed data, obtained through GameConfig::Require(), and compare it with what ShopDataBase's
// static accessors return. The content tests use no fixture: each writes its own asset folder,
// builds a world over it and expects Require() to throw. The world has to exist before Require()
// is called, because the configuration is read from that world's assets on demand.
class GameConfigTest : public ::testing::Test {
 protected:
  testing_support::GameWorld game;
  // Members are initialised in declaration order, so this must stay below game; placed above it,
  // the configuration would be requested before this test's world exists.
  const GameConfig::Data& data = GameConfig::Require().data;
};

}  // namespace

TEST_F(GameConfigTest, MaxLevelCountsEveryLevelSceneThereIs) {
  const engine::JsonSceneSource scenes(testing_support::GameWorld::GameAssets());
  EXPECT_NO_THROW(GameConfig::Require().CheckLevelScenes(scenes));
  // Levels count from zero, so with a maxLevel of 5 the playable scenes are 0 to 4 and
  // LevelScene(5) must not exist. The check above catches a missing scene, this one a forgotten
  // increase of maxLevel.
  EXPECT_FALSE(scenes.Has(GameConfig::LevelScene(data.maxLevel)))
      << "a level scene beyond maxLevel would never be played";
}

TEST_F(GameConfigTest, TheCharactersAreRiggedFiguresWithSixColouredPartsAndAHatMount) {
  ASSERT_GE(data.characters.size(), 2u) << "bots use character 1";
  for (const auto& character : data.characters) {
    SCOPED_TRACE(character->gameObject()->name());
    engine::GameObject* root = character->gameObject();
    // Fatal on failure, because the next line goes through the mount.
    ASSERT_TRUE(character->hatContainer);
    EXPECT_TRUE(character->hatContainer->IsChildOf(root->transform()->Find("Hips/Body/Head")));
    auto* animator = root->GetComponentInChildren<engine::Animator>(true);
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->controller, "Contestant");
    EXPECT_NE(root->GetComponentInChildren<engine::CapsuleCollider>(true), nullptr);
    // A bot's colours are applied to these renderers by index, one colour per body part, so a
    // figure with a different number of parts would leave a colour or a part over.
    EXPECT_EQ(root->GetComponentsInChildren<SkinnedMeshRenderer>(true).size(),
              static_cast<size_t>(CharacterInfo::kColorCount));
    // Each bone is looked up by its full path from the root, so a bone that is renamed or moved
    // under another parent fails here and the message shows its path.
    for (const char* bone : {"Hips", "Hips/Body", "Hips/Body/Head", "Hips/Body/ArmL",
                             "Hips/Body/ArmR", "Hips/LegL", "Hips/LegR"}) {
      EXPECT_NE(root->transform()->Find(bone), nullptr) << bone;
    }
  }
}

// Walks the catalogue once and tallies rarities, thumbnails and gacha-only hats along the way; the
// totals can only be judged after the loop.
TEST_F(GameConfigTest, TheCatalogueHasTwoDozenHatsAcrossAllRaritiesSomeOnlyFromTheGacha) {
  const ShopDataBase& shop = data.shopDataBase;
  const int count = ShopDataBase::GetItemCount();
  ASSERT_GE(count, 24);
  // The two lists run in parallel: index i is the same hat on display and as worn, so their
  // lengths must agree.
  EXPECT_EQ(shop.itemsEquipt.size(), shop.items.size());
  std::map<ItemRarity, int> rarities;
  // Holds pointers, so two items sharing one texture collapse into a single entry and the size
  // check after the loop fails.
  std::set<const engine::Texture*> thumbnails;
  int gachaOnly = 0;
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    const ShopDataBase::Item item = ShopDataBase::GetItem(i);
    ASSERT_NE(item.item, nullptr);
    ASSERT_NE(ShopDataBase::GetItemEquip(i), nullptr);
    EXPECT_NE(item.item, ShopDataBase::GetItemEquip(i)) << "a display model and a worn model";
    EXPECT_EQ(item.cost, shop.costs[i]);
    EXPECT_FALSE(item.item->gameObject()->GetComponentsInChildren<engine::Renderer>().empty());
    engine::Texture* thumbnail = ShopDataBase::GetTexture(i);
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_TRUE(thumbnail->isRenderTarget());
    thumbnails.insert(thumbnail);
    // Rarity is worked out from the price, so changing a cost can move a hat to another tier and
    // break the minimum of four per tier below.
    ++rarities[ShopItem::GetRarity(item.cost)];
    if (ShopDataBase::IsGacha(i)) ++gachaOnly;
  }
  EXPECT_EQ(ShopDataBase::GetItem(0).cost, 0) << "the hat a new player owns and wears";
  EXPECT_FALSE(ShopDataBase::IsGacha(0));
  EXPECT_EQ(thumbnails.size(), static_cast<size_t>(count)) << "one picture per item";
  for (ItemRarity r :
       {ItemRarity::Common, ItemRarity::Uncommon, ItemRarity::Epic, ItemRarity::Legendary}) {
    // operator[] creates a zero for a rarity that no item fell into, so an empty tier fails the
    // comparison like any other shortage.
    EXPECT_GE(rarities[r], 4) << ItemRarityName(r);
  }
  EXPECT_GE(gachaOnly, 3);
  // Integer division: with 24 or 25 hats the limit is 12, so 3 to 11 gacha-only hats pass.
  EXPECT_LT(gachaOnly, count / 2);
}

// Valid indices run from 0 to count - 1, so count is the first one past the end and -1 the last
// one before the start. The exception is std::out_of_range and not a ContentError, which keeps a
// wrong call apart from wrong data.
TEST_F(GameConfigTest, AnIndexOutsideTheCatalogueIsTheCallersFault) {
  const int count = ShopDataBase::GetItemCount();
  EXPECT_THROW(ShopDataBase::GetItem(count), std::out_of_range);
  EXPECT_THROW(ShopDataBase::GetItemEquip(-1), std::out_of_range);
  EXPECT_THROW(ShopDataBase::IsGacha(count), std::out_of_range);
  EXPECT_THROW(ShopDataBase::GetTexture(count), std::out_of_range);
}

TEST_F(GameConfigTest, BotsHaveSixtyOrMoreDistinctNamesThatFitAboveAHead) {
  // A new match needs 31 bots with different names, so the pool has to be well above that number.
  ASSERT_GE(data.characterNames.size(), 60u);
  // Repeated names collapse in the set, so equal sizes prove that no name occurs twice.
  std::set<std::string> distinct(data.characterNames.begin(), data.characterNames.end());
  EXPECT_EQ(distinct.size(), data.characterNames.size());
  for (const std::string& name : data.characterNames) {
    EXPECT_FALSE(name.empty());
    // size() counts bytes, not letters: an accented letter such as ë takes two in UTF-8 and uses
    // up the limit of 14 sooner.
    EXPECT_LE(name.size(), 14u) << name;
  }
}

TEST_F(GameConfigTest, GunsHaveHeavyBallsToFire) {
  ASSERT_GE(data.bullets.size(), 1u);
  for (const auto& bullet : data.bullets) {
    SCOPED_TRACE(bullet->name());
    auto* body = bullet->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_GE(body->mass(), 2.0f);
    EXPECT_NE(bullet->GetComponent<engine::Collider>(), nullptr);
    EXPECT_EQ(bullet->tag(), "Respawn") << "spawner volumes remove stray balls";
  }
}

namespace {

// A small, valid configuration over two figures and two hats, which each case breaks.
const char* kFigure = R"({ "root": { "name": "Fig", "components": [
    { "type": "Character", "hatContainer": "Mount" }], "children": [{ "name": "Mount" }] } })";
// Has the Character component but no hatContainer, so the mount check is what rejects it.
const char* kBare = R"({ "root": { "name": "Bare", "components": [{ "type": "Character" }] } })";
// Serves as both the display and the worn hat. The figures above carry no ItemEquipt, which is
// what the last broken case relies on.
const char* kHat = R"({ "root": { "name": "Hat", "components": [{ "type": "ItemEquipt" }] } })";
const char* kThumb = R"({ "width": 64, "height": 64 })";

// Splices JSON fragments into an otherwise valid configuration, so each argument must itself be
// JSON text, for example "[0, 1500]". The item, worn and gacha lists are fixed at two entries; a
// costs list of "[0]" is therefore one short.
std::string Config(const std::string& characters, const std::string& names,
                   const std::string& costs, const std::string& textures) {
  return R"({ "data": { "maxLevel": 5, "characters": )" + characters + R"(, "characterNames": )" +
         names + R"(, "shopDataBase": {
      "items": [{ "prefab": "Hat" }, { "prefab": "Hat" }],
      "itemsEquipt": [{ "prefab": "Hat" }, { "prefab": "Hat" }],
      "costs": )" +
         costs + R"(, "textures": )" + textures + R"(, "gachas": [false, true] } } })";
}

}  // namespace

// Breaks one field at a time while the others keep their valid values, so the field named in the
// error can only be the broken one.
TEST(GameConfigContentTest, ABrokenConfigurationNamesTheFieldAndWhatWasExpected) {
  const std::string two = R"([{ "prefab": "Fig" }, { "prefab": "Fig" }])";
  const std::string names = R"(["Pip", "Zed"])";
  const std::string costs = "[0, 1500]";
  const std::string thumbs = R"([{ "texture": "T" }, { "texture": "T" }])";
  struct Case {
    std::string what, config, message;
  };
  // The expected messages are fragments: some include the file name, others only the path inside
  // the JSON. The last case bypasses Config and supplies nothing but one item, so the wrong prefab
  // must be reported although the other fields are absent.
  const Case cases[] = {
      {"one character", Config(R"([{ "prefab": "Fig" }])", names, costs, thumbs),
       "resources/GameConfig.json: /data/characters: expected at least 2 character templates"},
      {"a character without a hat mount",
       Config(R"([{ "prefab": "Fig" }, { "prefab": "Bare" }])", names, costs, thumbs),
       "resources/GameConfig.json: /data/characters/1: the character has no hatContainer"},
      {"no bot names", Config(two, "[]", costs, thumbs),
       "resources/GameConfig.json: /data/characterNames: expected at least one bot name"},
      {"an empty bot name", Config(two, R"(["Pip", ""])", costs, thumbs),
       "/data/characterNames/1: expected a name, found an empty text"},
      {"a price missing", Config(two, names, "[0]", thumbs),
       "/data/shopDataBase/costs: expected at least 2 entries, one per item of items, found 1"},
      {"a negative price", Config(two, names, "[0, -5]", thumbs),
       "/data/shopDataBase/costs/1: expected a price >= 0"},
      {"no thumbnails", Config(two, names, costs, "[]"),
       "/data/shopDataBase/textures: expected at least 2 entries"},
      {"a figure where a hat belongs",
       R"({ "data": { "shopDataBase": { "items": [{ "prefab": "Fig" }] } } })",
       "/data/shopDataBase/items/0: the prefab 'Fig' has no component of the referenced type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case keeps files from carrying over. It is declared before the world
    // so that it is destroyed after it.
    testing_support::TempDir assets;
    assets.Write("prefabs/Fig.json", kFigure);
    assets.Write("prefabs/Bare.json", kBare);
    assets.Write("prefabs/Hat.json", kHat);
    assets.Write("textures/T.json", kThumb);
    assets.Write("resources/GameConfig.json", c.config);
    testing_support::GameWorld game(assets.path());
    // The world is built outside the try block, so the error has to come from Require().
    // ADD_FAILURE does not stop the loop, and the remaining cases still run.
    try {
      GameConfig::Require();
      ADD_FAILURE() << "expected a content error";
    } catch (const engine::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(GameConfigContentTest, AMissingConfigurationIsAContentError) {
  testing_support::TempDir assets;
  // The folder is empty, yet building a world over it must succeed; only asking for the
  // configuration fails.
  testing_support::GameWorld game(assets.path());
  EXPECT_THROW(GameConfig::Require(), engine::ContentError);
}
