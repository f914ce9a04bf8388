/*
 * Reads the level number from a scene name and fills the shared match data with bots for a given
 * level. Names and hats are picked through two separate shuffles, so a bot's name does not
 * determine its hat. If the configuration has too few of either, the caller gets false and an
 * error text, and the match data stays as it was.
 */
#include "app/practice/PracticeMatch.h"

#include <charconv>
#include <random>
#include <vector>

#include "actors/BaseActor.h"
#include "actors/EnemyManager.h"
#include "flow/CharacterInfo.h"
#include "flow/GameConfig.h"
#include "flow/PlayerMatchManager.h"
#include "platform/core/Random.h"

namespace app {

int LevelNumber(const std::string& scene) {
  const std::string prefix = "Level_";
  if (scene.rfind(prefix, 0) != 0) return 0;
  int n = 0;
  const char* begin = scene.data() + prefix.size();
  const char* end = scene.data() + scene.size();
  auto [ptr, ec] = std::from_chars(begin, end, n);
  // "Level_12" gives 12; "Level_", "Level_3b" and "Level_-1" give 0, which is also the result for
  // "Level_0".
  return ec == std::errc() && ptr == end && n >= 0 ? n : 0;
}

bool FillPracticeMatch(int bots, int level, std::string& error) {
  const GameConfig::Data& config = GameConfig::Require().data;
  const size_t wanted = static_cast<size_t>(bots);
  // A negative bot count becomes a huge size_t and is refused here too.
  if (config.characterNames.size() < wanted || config.shopDataBase.items.size() < wanted) {
    error = "the configuration has " + std::to_string(config.characterNames.size()) +
            " bot names and " + std::to_string(config.shopDataBase.items.size()) +
            " hats, fewer than " + std::to_string(bots) + " bots";
    return false;
  }
  std::mt19937 generator = engine::Random::NewGenerator();
  const std::vector<size_t> names = ShuffledOrder(config.characterNames.size(), generator);
  const std::vector<size_t> hats = ShuffledOrder(config.shopDataBase.items.size(), generator);

  PlayerMatchManager::Data& match = PlayerMatchManager::Data::instance();
  match.matchesCharacters.clear();
  match.qualified.clear();
  match.playedLevels.clear();
  for (size_t i = 0; i < wanted; ++i) {
    match.matchesCharacters.emplace_back(BaseActor::GetRandomCharacterId(),
                                         config.characterNames[names[i]],
                                         static_cast<int>(hats[i]));
    // Each entry is the bot's index in matchesCharacters, so three bots give 0, 1, 2; this relies
    // on both lists being cleared above.
    match.qualified.push_back(static_cast<int>(i));
  }
  match.isNewMatch = false;
  match.firstTime = false;
  match.curL = level;
  match.playedLevels.push_back(level);
  return true;
}

}  // namespace app
