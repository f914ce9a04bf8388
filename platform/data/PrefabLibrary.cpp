/*
 * Loads prefab files and keeps two caches by name: the parsed documents, from which ObjectBuilder
 * builds each instance anew, and the template trees that asset references point to. Template gets
 * its JSON through Document, so both uses share one parse. Both paths hold a Building guard while
 * they build, and the guards share chain_ to detect cycles.
 */
#include "platform/data/PrefabLibrary.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/data/ContentError.h"
#include "platform/data/JsonFile.h"
#include "platform/data/ObjectBuilder.h"

namespace engine {

const nlohmann::json& PrefabLibrary::Document(const std::string& name, const std::string& refFile,
                                              const std::string& refPath, std::string& file) {
  World& world = World::Current();
  if (!IsAssetNameInFolder(name)) {
    throw ContentError(refFile, refPath,
                       "expected the name of a prefab inside prefabs/, found '" + name + "'");
  }
  const auto full = world.assetsDir() / "prefabs" / (name + ".json");
  // Set before the cache is consulted, because callers need the file name for messages on a hit
  // too.
  file = AssetName(world.assetsDir(), full);
  auto it = documents_.find(name);
  if (it != documents_.end()) return it->second;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(full, ec)) {
    throw ContentError(refFile, refPath, "no prefab '" + name + "' (expected " + file + ")");
  }
  nlohmann::json doc = ReadJsonFile(full, file);
  if (!doc.is_object()) throw ContentError(file, "", "expected an object");
  for (auto m = doc.begin(); m != doc.end(); ++m) {
    if (m.key() != "root" && m.key() != "description") {
      throw ContentError(file, JsonPathJoin("", m.key()), "unknown field");
    }
  }
  if (!doc.contains("root")) throw ContentError(file, "", "expected a \"root\" object");
  // Only a checked document is cached. Callers hold the returned reference while nested prefabs
  // add further documents, so inserting must not move existing elements.
  return documents_.emplace(name, std::move(doc)).first->second;
}

GameObject* PrefabLibrary::Template(const std::string& name, const std::string& refFile,
                                    const std::string& refPath) {
  auto it = templates_.find(name);
  if (it != templates_.end()) return it->second;
  const Building building(*this, name, refFile, refPath);
  std::string file;
  const nlohmann::json& doc = Document(name, refFile, refPath, file);
  ObjectBuilder builder(World::Current(), file, true, true);
  GameObject* root = builder.Build(doc["root"], "/root", nullptr);
  builder.ResolveReferences();
  // Stored only when complete: a failed build leaves no entry, and a request for the same name
  // during the build meets the Building guard, not a half-made tree.
  templates_[name] = root;
  return root;
}

// Only the root of a template is recognised; for any other object the result is empty.
std::string PrefabLibrary::NameOf(const GameObject* templateRoot) const {
  for (const auto& [name, root] : templates_) {
    if (root == templateRoot) return name;
  }
  return "";
}

PrefabLibrary::Building::Building(PrefabLibrary& library, const std::string& name,
                                  const std::string& refFile, const std::string& refPath)
    : library_(library) {
  std::vector<std::string>& chain = library.chain_;
  const auto first = std::find(chain.begin(), chain.end(), name);
  if (first != chain.end()) {
    std::string names;
    // Starts at the repeated name: with the chain X, A, B and a new A, the message reads A -> B ->
    // A, without X.
    for (auto it = first; it != chain.end(); ++it)
      names += *it + " -> ";
    throw ContentError(refFile, refPath,
                       "the prefab '" + name + "' contains itself: " + names + name);
  }
  // Comes after the check: when the constructor throws, no destructor runs, so nothing may have
  // been pushed.
  chain.push_back(name);
}

// Removes the last name, which is this guard's own as long as guards are scoped locals that end in
// reverse order.
PrefabLibrary::Building::~Building() {
  library_.chain_.pop_back();
}

// The loader holds world by reference and must not outlive it.
JsonFieldReader::PrefabLoader PrefabLibrary::LoaderFor(World& world) {
  return [&world](const std::string& name, const std::string& file, const std::string& path) {
    return world.GetSystem<PrefabLibrary>().Template(name, file, path);
  };
}

}  // namespace engine
