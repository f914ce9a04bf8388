/*
 * Validates the configuration before anyone uses it. Require runs Check once and hands out the
 * instance; each check stops at its first problem by throwing an error that carries the asset file
 * and the path of the offending field. The level scenes are checked separately because that needs
 * a scene source.
 */
#include "flow/GameConfig.h"

#include <string>

#include "platform/data/ContentError.h"

namespace {

const char* const kAssetFile = "resources/GameConfig.json";

[[noreturn]] void Fail(const std::string& path, const std::string& problem) {
  throw engine::ContentError(kAssetFile, path, problem);
}

std::string Count(size_t n) {
  return std::to_string(n);
}

/// A catalogue list must describe every item (it may hold more entries than there are items).
void CheckCovers(size_t size, size_t items, const char* name) {
  // With 10 items a list of 12 passes and one of 9 fails.
  if (size >= items) return;
  Fail(std::string("/data/shopDataBase/") + name, "expected at least " + Count(items) +
                                                      " entries, one per item of items, found " +
                                                      Count(size));
}

}  // namespace

GameConfig& GameConfig::Require() {
  GameConfig* config = instance();
  if (!config) throw engine::ContentError(kAssetFile, "", "the game configuration is missing");
  if (!config->checked_) {
    config->Check();
    // Set only after Check returns, so a broken configuration throws again on every call instead
    // of being accepted the second time.
    config->checked_ = true;
  }
  return *config;
}

void GameConfig::Check() const {
  if (data.maxLevel < 1) Fail("/data/maxLevel", "expected at least 1 level");
  if (data.characters.size() < 2) {
    Fail("/data/characters", "expected at least 2 character templates (bots use id 1), found " +
                                 Count(data.characters.size()));
  }
  for (size_t i = 0; i < data.characters.size(); ++i) {
    const std::string path = "/data/characters/" + Count(i);
    // The null test has to come before the hatContainer test, which reads through the reference.
    if (!data.characters[i]) Fail(path, "expected a character template, found null");
    if (!data.characters[i]->hatContainer) Fail(path, "the character has no hatContainer");
  }
  if (data.characterNames.empty()) Fail("/data/characterNames", "expected at least one bot name");
  for (size_t i = 0; i < data.characterNames.size(); ++i) {
    if (data.characterNames[i].empty()) {
      Fail("/data/characterNames/" + Count(i), "expected a name, found an empty text");
    }
  }
  const ShopDataBase& shop = data.shopDataBase;
  if (shop.items.empty()) Fail("/data/shopDataBase/items", "expected at least one item");
  const size_t items = shop.items.size();
  // These length checks must precede the loop below, which indexes itemsEquipt and costs by item
  // number.
  CheckCovers(shop.itemsEquipt.size(), items, "itemsEquipt");
  CheckCovers(shop.costs.size(), items, "costs");
  CheckCovers(shop.textures.size(), items, "textures");
  CheckCovers(shop.gachas.size(), items, "gachas");
  // Runs over the item count, so surplus entries in the longer lists are not examined. A price of
  // 0 is accepted.
  for (size_t i = 0; i < items; ++i) {
    if (!shop.items[i]) Fail("/data/shopDataBase/items/" + Count(i), "expected a hat, found null");
    if (!shop.itemsEquipt[i]) {
      Fail("/data/shopDataBase/itemsEquipt/" + Count(i), "expected a hat, found null");
    }
    if (shop.costs[i] < 0) Fail("/data/shopDataBase/costs/" + Count(i), "expected a price >= 0");
  }
}

std::string GameConfig::LevelScene(int n) {
  return "Level_" + std::to_string(n);
}

void GameConfig::CheckLevelScenes(const engine::SceneSource& scenes) const {
  // Numbers start at 0: a maxLevel of 5 needs Level_0 to Level_4, and if Level_3 and Level_4 are
  // both absent the error names Level_3.
  for (int n = 0; n < data.maxLevel; ++n) {
    if (scenes.Has(LevelScene(n))) continue;
    Fail("/data/maxLevel", "expected " + std::to_string(data.maxLevel) +
                               " level scenes, Level_0 to " + LevelScene(data.maxLevel - 1) +
                               ", but there is no scene " + LevelScene(n));
  }
}
