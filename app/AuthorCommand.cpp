#include "app/AuthorCommand.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <vector>

#include "actors/EnemyManager.h"
#include "actors/LevelError.h"
#include "actors/SpawnZone.h"
#include "actors/WayPath.h"
#include "platform/core/World.h"
#include "platform/data/ContentError.h"
#include "platform/data/JsonSceneSource.h"

namespace app {

namespace fs = std::filesystem;
using ojson = nlohmann::ordered_json;

namespace {

/// The JSON of the component of type typeName on the scene object at path ("/A/B"), which must
/// be written in the scene file itself.
ojson& ComponentEntry(ojson& scene, const std::string& file, const std::string& path,
                      const std::string& typeName) {
  ojson* objects = &scene["objects"];
  ojson* object = nullptr;
  std::stringstream names(path.substr(1));
  std::string name;
  while (std::getline(names, name, '/')) {
    if (object) objects = object->contains("children") ? &(*object)["children"] : nullptr;
    object = nullptr;
    if (objects && objects->is_array()) {
      for (ojson& candidate : *objects) {
        if (candidate.value("name", "") == name && !candidate.contains("prefab")) {
          object = &candidate;
          break;
        }
      }
    }
    if (!object) {
      throw engine::ContentError(file, path,
                                 typeName +
                                     ": expected the object in the scene file itself "
                                     "(not inside a prefab)");
    }
  }
  for (ojson& component : (*object)["components"]) {
    if (component.value("type", "") == typeName) return component;
  }
  throw engine::ContentError(file, path, "expected a " + typeName + " component in the file");
}

/// Metres to the tenth of a millimetre: what a float adds beyond that is noise in a file.
double Tidy(float metres) {
  return std::round(static_cast<double>(metres) * 1e4) / 1e4;
}

ojson Numbers(const engine::Vec3& v) {
  return ojson::array({Tidy(v.x), Tidy(v.y), Tidy(v.z)});
}

}  // namespace

std::string ContentJsonText(const std::string& indentedJson) {
  static const std::regex numberArray(R"(\[\s+([-0-9.e+, \n]+?)\s+\])");
  std::string out;
  std::sregex_iterator it(indentedJson.begin(), indentedJson.end(), numberArray), end;
  size_t at = 0;
  for (; it != end; ++it) {
    const std::smatch& m = *it;
    out.append(indentedJson, at, static_cast<size_t>(m.position(0)) - at);
    std::string inner = m.str(1), joined;
    std::stringstream parts(inner);
    std::string part;
    while (std::getline(parts, part, ',')) {
      const size_t first = part.find_first_not_of(" \n");
      const size_t last = part.find_last_not_of(" \n");
      if (first == std::string::npos) continue;
      joined += (joined.empty() ? "" : ", ") + part.substr(first, last - first + 1);
    }
    out += "[" + joined + "]";
    at = static_cast<size_t>(m.position(0) + m.length(0));
  }
  out.append(indentedJson, at, std::string::npos);
  return out;
}

int AuthorScene(const std::string& scene, const fs::path& assets, std::FILE* out) {
  engine::World::Settings settings;
  settings.assetsDir = assets;
  engine::World world(settings);
  world.SetSceneSource(std::make_unique<engine::JsonSceneSource>(assets));
  if (!world.sceneSource()->Has(scene)) {
    std::fprintf(stderr, "hatrush: unknown scene '%s'\n", scene.c_str());
    return 2;
  }
  world.LoadSceneNow(scene);
  const std::string file = "scenes/" + scene + ".json";
  const fs::path path = assets / file;
  ojson json;
  {
    std::ifstream in(path);
    json = ojson::parse(in);
  }
  int written = 0;
  for (SpawnZone* zone : engine::FindObjectsOfType<SpawnZone>(true)) {
    zone->GenPath();
    ojson positions = ojson::array();
    for (const engine::Vec3& p : zone->positions)
      positions.push_back(Numbers(p));
    const std::string at = ObjectPath(zone->gameObject());
    ComponentEntry(json, file, at, "SpawnZone")["positions"] = positions;
    std::fprintf(out, "%s: SpawnZone positions: %zu start places\n", at.c_str(),
                 zone->positions.size());
    ++written;
  }
  for (WayPath* wayPath : engine::FindObjectsOfType<WayPath>(true)) {
    wayPath->FindWayItems();
    ojson items = ojson::array();
    for (const engine::Ref<WayItem>& item : wayPath->wayItems) {
      items.push_back(ObjectPath(item->gameObject()));
    }
    const std::string at = ObjectPath(wayPath->gameObject());
    ComponentEntry(json, file, at, "WayPath")["wayItems"] = items;
    std::fprintf(out, "%s: WayPath wayItems: %zu way items\n", at.c_str(), items.size());
    ++written;
  }
  for (EnemyManager* manager : engine::FindObjectsOfType<EnemyManager>(true)) {
    manager->FindSpawnZone();
    const std::string at = ObjectPath(manager->gameObject());
    ComponentEntry(json, file, at, "EnemyManager")["spawnZone"] =
        manager->spawnZone ? ojson(ObjectPath(manager->spawnZone->gameObject())) : ojson(nullptr);
    std::fprintf(out, "%s: EnemyManager spawnZone\n", at.c_str());
    ++written;
  }
  const std::string text = ContentJsonText(json.dump(2)) + "\n";
  const fs::path temporary = path.string() + ".tmp";
  {
    std::ofstream o(temporary, std::ios::binary);
    o << text;
    if (!o) {
      std::fprintf(stderr, "hatrush: cannot write %s\n", temporary.c_str());
      return 3;
    }
  }
  fs::rename(temporary, path);
  std::fprintf(out, "%s: %d authoring tools run\n", file.c_str(), written);
  return 0;
}

}  // namespace app
