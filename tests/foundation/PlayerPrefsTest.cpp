// The typed preferences store: reads create keys, tables are independent, the rotation table
// stays out of the store-wide operations, and the record keeps it all in its save file.
#include "foundation/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Log.h"
#include "tests/support/SaveWorld.h"

using Tavi::PlayerPrefs;

namespace {

class PlayerPrefsTest : public ::testing::Test {
 protected:
  // The saves member is built before this body, so its world is up when the settings are
  // requested. Info is the level at which the store reports created keys, which the logging test
  // relies on.
  PlayerPrefsTest() { Tavi::Device::Require().logType = Tavi::LogType::Info; }
  PlayerPrefs& store() { return PlayerPrefs::instance(); }
  /// The JSON of the store's save file.
  std::string Stored() {
    std::string json;
    std::string problem;
    Tavi::File::Inspect(saves.PathOf("(Tavi.PlayerPrefs).ea").string(), json, problem);
    return json;
  }
  testing_support::SaveWorld saves;
};

}  // namespace

TEST_F(PlayerPrefsTest, AReadCreatesTheKeyWithTheCallersDefaultOnce) {
  EXPECT_EQ(PlayerPrefs::GetInt("a", 5), 5);
  EXPECT_EQ(store().Int.Keys, std::vector<std::string>{"a"});
  EXPECT_EQ(store().Int.Values, std::vector<int>{5});
  // The first read stored 5 under the key, so the default of 9 is ignored. A default therefore
  // counts only for the read that creates the key.
  EXPECT_EQ(PlayerPrefs::GetInt("a", 9), 5);
  EXPECT_TRUE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetString("name", "Ann"), "Ann");
  EXPECT_FALSE(PlayerPrefs::GetBool("sound"));
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume", 0.5f), 0.5f);
}

TEST_F(PlayerPrefsTest, AWriteToANewKeyLogsItsCreation) {
  engine::Log::Capture log;
  PlayerPrefs::SetInt("a", 3);
  EXPECT_TRUE(log.Contains("[PlayerPrefs]Created key [a]"));
  EXPECT_EQ(store().Int.Values, std::vector<int>{3});
  // Drops the creation line of the first write, so that the next check sees only what overwriting
  // an existing key logs.
  log.Clear();
  PlayerPrefs::SetInt("a", 4);
  EXPECT_FALSE(log.Contains("Created key"));
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 4);

  // Creating a key still works at this level, but it is no longer reported.
  Tavi::Device::Require().logType = Tavi::LogType::Error;
  log.Clear();
  PlayerPrefs::SetString("quiet", "x");
  EXPECT_FALSE(log.Contains("Created key"));
}

TEST_F(PlayerPrefsTest, TablesOfDifferentTypesKeepTheirOwnEntriesAndDeleteKeyRemovesAll) {
  // The same key text is used in two tables on purpose: the second write must neither replace nor
  // convert the first.
  PlayerPrefs::SetFloat("a", 1.0f);
  PlayerPrefs::SetInt("a", 2);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("a"), 1.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
  PlayerPrefs::DeleteKey("a");
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_TRUE(store().Float.Keys.empty());
  EXPECT_TRUE(store().Int.Keys.empty());
}

TEST_F(PlayerPrefsTest, TheRotationTableTakesNoPartInTheStoreWideOperations) {
  // The rotation goes in through its own table. HasKey, DeleteKey and DeleteAll all pass it by, so
  // it is still the one entry left after the other tables have been emptied.
  store().Quaternion.InitKey("spin", engine::AngleAxis(90, engine::kUp));
  PlayerPrefs::SetBool("b", true);
  store().Color.InitKey("c", engine::Color{1, 0, 0, 1});
  EXPECT_FALSE(PlayerPrefs::HasKey("spin"));
  PlayerPrefs::DeleteKey("spin");
  PlayerPrefs::DeleteAll();
  EXPECT_EQ(store().Quaternion.Keys.size(), 1u);
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
}

TEST_F(PlayerPrefsTest, RepeatedKeysReadTheFirstWriteAllAndDeleteTheLast) {
  auto& table = store().Int;
  // Keys and Values belong together by index, so the lists are set side by side and with equal
  // length. The repeated "k" sits at indexes 0 and 2.
  table.Keys = {"k", "x", "k"};
  table.Values = {1, 2, 3};
  // Indexing gives something that can be both read and assigned, and the cast picks the read,
  // which takes index 0. The assignment below reaches indexes 0 and 2, giving {7, 2, 7}, and
  // Delete then removes index 2 only.
  EXPECT_EQ(static_cast<int>(table["k"]), 1);
  table["k"] = 7;
  EXPECT_EQ(table.Values, (std::vector<int>{7, 2, 7}));
  table["missing"] = 5;
  EXPECT_FALSE(table.HasKey("missing")) << "a write never creates a key";
  table.Delete("k");
  EXPECT_EQ(table.Keys, (std::vector<std::string>{"k", "x"}));
  // Unlike the static getters, which create a missing key from a default, the table's own Get has
  // no default to fall back on and throws.
  EXPECT_THROW(table.Get("missing"), std::out_of_range);
  table.Clear();
  EXPECT_TRUE(table.Keys.empty());
  EXPECT_TRUE(table.Values.empty());
}

TEST_F(PlayerPrefsTest, NothingReachesTheDiskUntilASaveAndThenEveryTableDoes) {
  // Opening the store writes its file straight away, which is why there is an empty version to
  // compare with before the first key is set.
  PlayerPrefs::instance();
  const std::string empty = Stored();
  // The text fixes the order of the ten tables as well as their names, so adding, renaming or
  // moving a table changes this string.
  EXPECT_EQ(empty, R"({"Int":{"Keys":[],"Values":[]},"String":{"Keys":[],"Values":[]},)"
                   R"("Float":{"Keys":[],"Values":[]},"Bool":{"Keys":[],"Values":[]},)"
                   R"("Quaternion":{"Keys":[],"Values":[]},"Vector2":{"Keys":[],"Values":[]},)"
                   R"("Vector3":{"Keys":[],"Values":[]},"Sprite":{"Keys":[],"Values":[]},)"
                   R"("Color":{"Keys":[],"Values":[]},"Color32":{"Keys":[],"Values":[]}})");
  PlayerPrefs::SetInt("level", 3);
  PlayerPrefs::SetString("name", "Zoë");
  store().Vector3.InitKey("spawn", {1, 2, 3});
  store().Color32.InitKey("badge", {255, 128, 0, 255});
  // The constructor takes w first, while the JSON lists x, y, z and then w, so this identity
  // rotation is stored with "w":1 at the end.
  store().Quaternion.InitKey("turn", engine::Quat(1, 0, 0, 0));
  store().Sprite.InitKey("icon", nullptr);
  EXPECT_EQ(Stored(), empty) << "no operation writes the file";

  // The quit notification is what writes the file, so it has to come before Restart(); values held
  // only in memory do not survive the restart.
  saves.world().NotifyApplicationQuit();
  saves.Restart();
  // The default of 0 differs from the stored 3, so a lost key cannot pass for a kept one.
  EXPECT_EQ(PlayerPrefs::GetInt("level", 0), 3);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Zoë");
  EXPECT_EQ(store().Vector3.Get("spawn"), engine::Vec3(1, 2, 3));
  EXPECT_EQ(store().Color32.Get("badge"), (Tavi::Color32{255, 128, 0, 255}));
  EXPECT_EQ(store().Quaternion.Get("turn"), engine::Quat(1, 0, 0, 0));
  EXPECT_TRUE(store().Sprite.HasKey("icon"));
  EXPECT_FALSE(store().Sprite.Get("icon")) << "pictures of an earlier run are not kept";
  const std::string saved = Stored();
  EXPECT_NE(
      saved.find(R"("Color32":{"Keys":["badge"],"Values":[{"r":255,"g":128,"b":0,"a":255}]})"),
      std::string::npos);
  EXPECT_NE(saved.find(R"("Quaternion":{"Keys":["turn"],"Values":[{"x":0,"y":0,"z":0,"w":1}]})"),
            std::string::npos);
}
