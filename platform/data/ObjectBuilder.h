#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/data/JsonFieldReader.h"

namespace engine {

class World;
class GameObject;
class Transform;

/// Builds objects from the JSON of a scene or prefab document, unborn (or as templates), and
/// resolves the object-path references once the document's tree is complete.
///
/// An object: {"name", "tag", "active", "position", "rotation" (euler degrees), "scale",
/// "components": [{"type": "Class", "enabled": bool, ...fields}], "children": [objects]}.
/// A prefab instance: {"prefab": "Name", optional "name", "tag", "active", "position",
/// "rotation", "scale", "overrides": {"Child/Path" or ".": {"Class": {...fields}}},
/// "components", "children"}.
/// A reference is an object path: "/Root/Child" from the document's top ("/" alone and
/// "/Child" in a prefab start at the prefab's root), or relative to the object holding the
/// field ("Child", "..", "../Sibling", "."). A file asset (picture, sound, font) is
/// {"asset": "path/in/assets"}, loaded by the loader its type registered (AssetLoaders.h).
class ObjectBuilder {
 public:
  /// The deepest an object may sit below its scene root or prefab root's parent: 64 levels of
  /// children, counted through prefab instances. Deeper content is a ContentError.
  static constexpr int kMaxObjectDepth = 64;

  ObjectBuilder(World& world, std::string file, bool templates, bool isPrefab);

  /// Builds one top-level object of the document (a scene root, or the prefab's root).
  GameObject* Build(const nlohmann::json& j, const std::string& path, Transform* parent);
  /// Points every reference read so far at its target; a path that names nothing, or an object
  /// without the referenced type, is a ContentError.
  void ResolveReferences();
  const std::vector<GameObject*>& roots() const { return roots_; }

 private:
  GameObject* BuildNode(const nlohmann::json& j, const std::string& path, Transform* parent);
  GameObject* BuildPlain(const nlohmann::json& j, const std::string& path, Transform* parent);
  GameObject* BuildInstance(const nlohmann::json& j, const std::string& path, Transform* parent);
  GameObject* NewObject(const std::string& name, Transform* parent);
  void ReadObjectFields(GameObject* o, const nlohmann::json& j, const std::string& path);
  void ReadComponents(GameObject* o, const nlohmann::json& list, const std::string& path);
  void ReadChildren(GameObject* o, const nlohmann::json& list, const std::string& path);
  void ApplyOverrides(GameObject* o, const nlohmann::json& overrides, const std::string& path);
  void ReadInto(Component* c, const nlohmann::json& j, const std::string& path, bool allowType);
  GameObject* Resolve(const std::string& refPath, GameObject* from) const;
  [[noreturn]] void Fail(const std::string& path, const std::string& problem) const;

  World& world_;
  std::string file_;
  bool templates_;
  bool isPrefab_;
  std::vector<GameObject*> roots_;
  std::vector<PendingRef> refs_;
};

}  // namespace engine
