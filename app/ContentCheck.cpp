/*
 * Cross-checks three sources that must agree before a match can run: the configured number of
 * levels, the entries of the loading screen and the level scenes themselves. The scenes are read
 * as plain JSON and searched for single components, without building game objects. CheckLevels
 * drives the work level by level, and the helpers supply file names, parsed text and JSON paths
 * for the messages. The first problem leaves as a ContentError, which RunGame prints before
 * returning 3. Play runs this only when no scene was named.
 */
#include "app/ContentCheck.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "flow/GameConfig.h"
#include "platform/data/ContentError.h"

namespace app {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

/// The scene of the loading screen, which names the coming level.
constexpr const char* kLoadingScene = "_LoadMap";

// The result is relative to the assets directory, so it serves both for opening the file and for
// naming it in errors: Level_3 gives scenes/Level_3.json.
std::string SceneFile(const std::string& scene) {
  return "scenes/" + scene + ".json";
}

// An unreadable file and broken JSON both become a ContentError that names the file, with an empty
// JSON path because the whole file is at fault.
json ReadJson(const fs::path& assetsDir, const std::string& file) {
  std::ifstream in(assetsDir / file);
  if (!in) throw engine::ContentError(file, "", "cannot read the file");
  try {
    return json::parse(in);
  } catch (const json::exception& e) {
    throw engine::ContentError(file, "", std::string("not valid JSON: ") + e.what());
  }
}

/// A component of a type somewhere in a tree of scene objects, and its JSON path.
struct Found {
  // Points into the tree that was searched and does not own it, so that tree must outlive the
  // Found.
  const json* component = nullptr;
  std::string path;
};

// Searches depth first and returns the first match: an object's own components, then its children,
// then the next sibling. The path grows with the descent, for example
// /objects/2/children/0/components/1. Anything that is not an array counts as having no objects,
// and entries that are not objects are skipped.
std::optional<Found> FindComponent(const json& objects, const std::string& path,
                                   const std::string& type) {
  if (!objects.is_array()) return std::nullopt;
  for (size_t i = 0; i < objects.size(); ++i) {
    const json& object = objects[i];
    if (!object.is_object()) continue;
    const std::string at = path + "/" + std::to_string(i);
    if (const auto components = object.find("components");
        components != object.end() && components->is_array()) {
      for (size_t c = 0; c < components->size(); ++c) {
        const json& component = (*components)[c];
        if (component.is_object() && component.value("type", "") == type)
          return Found{&component, at + "/components/" + std::to_string(c)};
      }
    }
    if (const auto children = object.find("children"); children != object.end()) {
      if (auto found = FindComponent(*children, at + "/children", type)) return found;
    }
  }
  return std::nullopt;
}

const char* KindName(int gameType) {
  return gameType == 1 ? "survival (1)" : "race (0)";
}

/// The gameType of a level scene's RuleManager.
int LevelKind(const fs::path& assetsDir, const std::string& scene) {
  const std::string file = SceneFile(scene);
  const json level = ReadJson(assetsDir, file);
  const json objects = level.value("objects", json::array());
  const auto rules = FindComponent(objects, "/objects", "RuleManager");
  if (!rules) throw engine::ContentError(file, "/objects", "the level has no RuleManager");
  // The number is returned by value because the component lies in the local objects. A missing
  // gameType counts as 0, the same default CheckLevels uses for the loading screen's entry.
  return rules->component->value("gameType", 0);
}

/// The file a picture reference names ({"asset": "pictures/..."}), or empty.
std::string PictureFile(const json& entry) {
  const auto review = entry.find("review");
  // A missing or malformed review gives the empty text, which CheckLevels reports as a missing
  // preview picture.
  if (review == entry.end() || !review->is_object()) return "";
  return review->value("asset", "");
}

void CheckLevels(const fs::path& assetsDir) {
  const int maxLevel = GameConfig::Require().data.maxLevel;
  const std::string file = SceneFile(kLoadingScene);
  if (!fs::exists(assetsDir / file))
    throw engine::ContentError(file, "", "the level loading screen is missing");
  const json loading = ReadJson(assetsDir, file);
  const json objects = loading.value("objects", json::array());
  const auto screen = FindComponent(objects, "/objects", "UILoadMap");
  if (!screen) throw engine::ContentError(file, "/objects", "expected a UILoadMap component");
  const std::string listPath = screen->path + "/loadMapDatas";
  const json datas = screen->component->value("loadMapDatas", json::array());
  // Entries belong to levels by position, not by their name, and entries from maxLevel on are not
  // looked at. With a maxLevel of 0 the loop does nothing, but the loading screen and its
  // UILoadMap are still required.
  for (int n = 0; n < maxLevel; ++n) {
    const std::string level = "Level_" + std::to_string(n);
    if (!fs::exists(assetsDir / SceneFile(level)))
      throw engine::ContentError(
          "resources/GameConfig.json", "/data/maxLevel",
          "maxLevel is " + std::to_string(maxLevel) + " but there is no scene " + level);
    const std::string at = listPath + "/" + std::to_string(n);
    // This must come before the indexing below, which does not check bounds on a const array. With
    // 4 entries and a maxLevel of 5, n = 4 stops here.
    if (static_cast<int>(datas.size()) <= n)
      throw engine::ContentError(file, listPath,
                                 "no loading-screen entry for " + level + " (maxLevel is " +
                                     std::to_string(maxLevel) + ")");
    const json& entry = datas[static_cast<size_t>(n)];
    if (!entry.is_object())
      throw engine::ContentError(file, at, "expected an object (name, tip, review, gameType)");
    const std::string picture = PictureFile(entry);
    if (picture.empty())
      throw engine::ContentError(file, at + "/review", "no preview picture for " + level);
    if (!fs::exists(assetsDir / picture))
      throw engine::ContentError(
          file, at + "/review",
          "the preview picture of " + level + " '" + picture + "' does not exist");
    const int listed = entry.value("gameType", 0);
    // Reading the kind parses the whole level file, so a level with broken JSON or without a
    // RuleManager is also found here.
    const int actual = LevelKind(assetsDir, level);
    if (listed != actual)
      throw engine::ContentError(file, at + "/gameType",
                                 level + " is a " + KindName(actual) +
                                     " level by its RuleManager, but the loading screen says " +
                                     KindName(listed));
  }
}

}  // namespace

void CheckGameContent(const fs::path& assetsDir) {
  // The helpers read members with value(), which throws a json exception when the kind is wrong.
  // RunGame catches only ContentError around the run, so the exception is converted here.
  try {
    CheckLevels(assetsDir);
  } catch (const json::exception& e) {
    // A member of the wrong kind (a text where a number belongs) in a file checked above.
    throw engine::ContentError(SceneFile(kLoadingScene), "", e.what());
  }
}

}  // namespace app
