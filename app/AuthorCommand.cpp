/*
 * Runs the authoring tools of one scene and writes their results back into its JSON file. The
 * scene is loaded into a world, where the tools work on live components, while the same file is
 * parsed separately as JSON; object paths link each component to its entry there. Edits stay in
 * memory until all tools are done, so an error thrown on the way leaves the file as it was.
 * Ordered JSON keeps the keys in their written order.
 */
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
#include "mechanics/TetrisWallScript.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/data/ContentError.h"
#include "platform/data/JsonFieldReader.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/data/PrefabLibrary.h"

namespace app {

namespace fs = std::filesystem;
using ojson = nlohmann::ordered_json;

namespace {

/// The JSON of the scene object at path ("/A/B"), which must be written in the scene file
/// itself; typeName names the tool that asked, for the message.
ojson& ObjectEntry(ojson& scene, const std::string& file, const std::string& path,
                   const std::string& typeName) {
  ojson* objects = &scene["objects"];
  ojson* object = nullptr;
  // The leading slash is dropped so that the first name is not empty: "/A/B" looks for A among the
  // top-level objects, then for B among A's children.
  std::stringstream names(path.substr(1));
  std::string name;
  while (std::getline(names, name, '/')) {
    // An object without children leaves objects null, which ends in the error below, as an unknown
    // name does.
    if (object) objects = object->contains("children") ? &(*object)["children"] : nullptr;
    object = nullptr;
    if (objects && objects->is_array()) {
      for (ojson& candidate : *objects) {
        // An entry with a "prefab" key is an instance whose content is not written here, so it
        // does not count as a match.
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
  return *object;
}

/// The JSON of the component of type typeName on the scene object at path ("/A/B"), which must
/// be written in the scene file itself.
ojson& ComponentEntry(ojson& scene, const std::string& file, const std::string& path,
                      const std::string& typeName) {
  ojson* object = &ObjectEntry(scene, file, path, typeName);
  // The first component of the type is taken. An object without components has nothing to loop
  // over and reaches the error.
  for (ojson& component : (*object)["components"]) {
    if (component.value("type", "") == typeName) return component;
  }
  throw engine::ContentError(file, path, "expected a " + typeName + " component in the file");
}

/// Metres to the tenth of a millimetre: what a float adds beyond that is noise in a file.
double Tidy(float metres) {
  // 0.1f widened to double is about 0.100000001; times 1e4 and rounded it is 1000, which gives 0.1
  // again.
  return std::round(static_cast<double>(metres) * 1e4) / 1e4;
}

ojson Numbers(const engine::Vec3& v) {
  return ojson::array({Tidy(v.x), Tidy(v.y), Tidy(v.z)});
}

/// The fields of a component as the scene files write them: {"type": ..., fields...}.
ojson ComponentJson(engine::Component& component) {
  engine::JsonFieldWriter writer;
  component.VisitFields(writer);
  // Put in first, so "type" leads the entry and the fields follow in the writer's order.
  ojson entry = {{"type", component.TypeName()}};
  for (const auto& [key, value] : writer.result().items())
    entry[key] = value;
  return entry;
}

/// Runs a belt's Generate and writes what it built as the belt's children: each holder with
/// its mover, and the wall on it as an instance of its prefab.
void AuthorWallBelt(TetrisWallScript& belt, ojson& scene, const std::string& file,
                    engine::World& world, std::FILE* out) {
  const std::string at = ObjectPath(belt.gameObject());
  const std::string problem = belt.ContentProblem();
  // Checked before Generate, so a belt with a content problem stops the whole run before anything
  // is written.
  if (!problem.empty()) throw engine::ContentError(file, at + "/TetrisWallScript", problem);
  // Each run builds the belt as a fresh component would, so authoring again changes nothing.
  belt.randomWall = 0;
  belt.prevSpawnedWall_Index = 0;
  belt.prevWallDifficulty = WallDifficulty::none;
  belt.Generate();
  auto& prefabs = world.GetSystem<engine::PrefabLibrary>();
  ojson holders = ojson::array();
  const engine::Transform* root = belt.transform();
  // Index i serves both the belt's children and placedShapes, so the two must stay in the same
  // order.
  for (int i = 0; i < root->childCount(); ++i) {
    const engine::GameObject* holder = root->GetChild(i)->gameObject();
    ojson entry = {{"name", holder->name()},
                   {"position", Numbers(holder->transform()->localPosition())},
                   {"rotation", Numbers(holder->transform()->localEulerAngles())}};
    ojson components = ojson::array();
    for (const auto& component : holder->components()) {
      // The transform is already written as the holder's position and rotation.
      if (component.get() == holder->transform()) continue;
      components.push_back(ComponentJson(*component));
    }
    entry["components"] = components;
    const engine::GameObject* shape = belt.placedShapes()[static_cast<size_t>(i)];
    // A holder without a shape or a child gets no "children" key. Otherwise the wall is stored as
    // its prefab's name and local position, not as a copy of its content.
    if (shape && holder->transform()->childCount() > 0) {
      const engine::Transform* wall = holder->transform()->GetChild(0);
      entry["children"] = ojson::array(
          {{{"prefab", prefabs.NameOf(shape)}, {"position", Numbers(wall->localPosition())}}});
    }
    holders.push_back(entry);
  }
  // Replaces the whole list in the file, so walls from an earlier run do not pile up.
  ObjectEntry(scene, file, at, "TetrisWallScript")["children"] = holders;
  // Looked up only after the children are set: adding a key to an ordered_json object can move its
  // other members and would leave an earlier reference dangling.
  ojson& component = ComponentEntry(scene, file, at, "TetrisWallScript");
  // These three are the belt's state after Generate, saved so that they agree with the walls just
  // written.
  component["prevWallDifficulty"] = static_cast<int>(belt.prevWallDifficulty);
  component["randomWall"] = belt.randomWall;
  component["prevSpawnedWall_Index"] = belt.prevSpawnedWall_Index;
  std::fprintf(out, "%s: TetrisWallScript: %zu walls\n", at.c_str(), holders.size());
}

}  // namespace

// Puts each array of plain numbers on one line and copies all other text unchanged, so a position
// reads [1.0, 2.0, 3.0] instead of taking five lines.
std::string ContentJsonText(const std::string& indentedJson) {
  // Whitespace is required inside both brackets, so an empty or already joined array does not
  // match. An array of arrays does not match as a whole either, since brackets are outside the
  // character set; its inner arrays do.
  static const std::regex numberArray(R"(\[\s+([-0-9.e+, \n]+?)\s+\])");
  std::string out;
  std::sregex_iterator it(indentedJson.begin(), indentedJson.end(), numberArray), end;
  size_t at = 0;
  for (; it != end; ++it) {
    const std::smatch& m = *it;
    // Copies the text between the previous match and this one; at is the end of what has been
    // handled so far.
    out.append(indentedJson, at, static_cast<size_t>(m.position(0)) - at);
    std::string inner = m.str(1), joined;
    std::stringstream parts(inner);
    std::string part;
    while (std::getline(parts, part, ',')) {
      const size_t first = part.find_first_not_of(" \n");
      // Trims the line breaks and indentation that the dump put around each number.
      const size_t last = part.find_last_not_of(" \n");
      if (first == std::string::npos) continue;
      joined += (joined.empty() ? "" : ", ") + part.substr(first, last - first + 1);
    }
    out += "[" + joined + "]";
    at = static_cast<size_t>(m.position(0) + m.length(0));
  }
  // Adds what follows the last match, or the whole text when nothing matched.
  out.append(indentedJson, at, std::string::npos);
  return out;
}

// Returns 0 when the file was written, 2 for an unknown scene and 3 when the temporary file cannot
// be written. Content errors leave as exceptions.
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
    // A zone that exists only inside a prefab has no entry in this file, so ComponentEntry throws
    // and ends the run.
    ComponentEntry(json, file, at, "SpawnZone")["positions"] = positions;
    std::fprintf(out, "%s: SpawnZone positions: %zu start places\n", at.c_str(),
                 zone->positions.size());
    ++written;
  }
  for (WayPath* wayPath : engine::FindObjectsOfType<WayPath>(true)) {
    wayPath->FindWayItems();
    ojson items = ojson::array();
    for (const engine::Ref<WayItem>& item : wayPath->wayItems) {
      // Way items are stored by object path, as JSON cannot hold the live references.
      items.push_back(ObjectPath(item->gameObject()));
    }
    const std::string at = ObjectPath(wayPath->gameObject());
    ComponentEntry(json, file, at, "WayPath")["wayItems"] = items;
    std::fprintf(out, "%s: WayPath wayItems: %zu way items\n", at.c_str(), items.size());
    ++written;
  }
  // The belts draw their shapes from the generator: the same scene authors the same way.
  engine::Random::InitState(1);
  // The belts share one sequence of random numbers, so the draws of one belt shift those of the
  // belts after it.
  for (TetrisWallScript* belt : engine::FindObjectsOfType<TetrisWallScript>(true)) {
    AuthorWallBelt(*belt, json, file, world, out);
    ++written;
  }
  for (EnemyManager* manager : engine::FindObjectsOfType<EnemyManager>(true)) {
    manager->FindSpawnZone();
    const std::string at = ObjectPath(manager->gameObject());
    // A manager that found no zone gets an explicit null, which overwrites a path left from an
    // earlier run.
    ComponentEntry(json, file, at, "EnemyManager")["spawnZone"] =
        manager->spawnZone ? ojson(ObjectPath(manager->spawnZone->gameObject())) : ojson(nullptr);
    std::fprintf(out, "%s: EnemyManager spawnZone\n", at.c_str());
    ++written;
  }
  const std::string text = ContentJsonText(json.dump(2)) + "\n";
  const fs::path temporary = path.string() + ".tmp";
  {
    // The new text goes to a temporary file first, so a failed write returns with the scene file
    // untouched. The enclosing block closes the stream before the rename.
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
