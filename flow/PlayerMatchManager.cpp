#include "flow/PlayerMatchManager.h"

#include "flow/GameConfig.h"
#include "platform/data/ComponentRegistry.h"

HR_REGISTER_COMPONENT(PlayerMatchManager, "PlayerMatchManager")

namespace {

/// Why one bot of the match could not be put into a level, or "".
std::string BotProblem(const CharacterInfo& bot, const std::string& path) {
  const GameConfig::Data& config = GameConfig::Require().data;
  const int characters = static_cast<int>(config.characters.size());
  if (bot.id < 0 || bot.id >= characters) {
    return path + "/id: expected a character id from 0 to " + std::to_string(characters - 1) +
           ", found " + std::to_string(bot.id);
  }
  const int hats = static_cast<int>(config.shopDataBase.itemsEquipt.size());
  if (bot.hatId < -1 || bot.hatId >= hats) {
    return path + "/hatId: expected -1 (no hat) or a hat from 0 to " + std::to_string(hats - 1) +
           ", found " + std::to_string(bot.hatId);
  }
  const int parts = config.characters[static_cast<size_t>(bot.id)]->SkinPartCount();
  if (static_cast<int>(bot.colors.size()) < parts) {
    return path + "/colors: expected a colour for each of the figure's " + std::to_string(parts) +
           " parts, found " + std::to_string(bot.colors.size());
  }
  return "";
}

}  // namespace

std::string PlayerMatchManager::Data::Problem() const {
  const int bots = static_cast<int>(matchesCharacters.size());
  for (size_t i = 0; i < qualified.size(); ++i) {
    if (qualified[i] >= 0 && qualified[i] < bots) continue;
    return "/qualified/" + std::to_string(i) + ": the match holds no bot " +
           std::to_string(qualified[i]) + " (it has " + std::to_string(bots) + ")";
  }
  for (size_t i = 0; i < matchesCharacters.size(); ++i) {
    std::string problem =
        BotProblem(matchesCharacters[i], "/matchesCharacters/" + std::to_string(i));
    if (!problem.empty()) return problem;
  }
  return "";
}
