/*
 * Builds a tree of objects from parsed JSON in two passes. The first walks the document depth
 * first, creating each object, then its components, then its children, and collects object-path
 * references in refs_. The second, ResolveReferences, runs once the tree is complete and looks the
 * paths up from roots_ or from the object holding the field. A prefab instance is built by a
 * nested ObjectBuilder with its own roots and references, and the instance's own members are then
 * laid over the result.
 */
#include "platform/data/ObjectBuilder.h"

#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/ContentError.h"
#include "platform/data/PrefabLibrary.h"

namespace engine {

using nlohmann::json;

namespace {
// These two sets are the only check for unknown members of an object entry, as ReadObjectFields
// does not call CheckUnknown. A field added to ObjectFields needs its name in both.
const std::set<std::string> kObjectKeys = {"name",     "tag",   "active",     "position",
                                           "rotation", "scale", "components", "children"};
const std::set<std::string> kInstanceKeys = {"prefab",     "name",     "tag",   "active",
                                             "position",   "rotation", "scale", "overrides",
                                             "components", "children"};
/// The members of an object entry that go to the GameObject and its Transform.
struct ObjectFields {
  // These initial values do not reach an object: ReadObjectFields replaces them with the object's
  // current ones before reading.
  std::string tag;
  bool active = true;
  Vec3 position{0.0f};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1.0f};
  template <class V>
  void Reflect(V& v) {
    v("tag", tag);
    v("active", active);
    v("position", position);
    v("rotation", rotation);
    v("scale", scale);
  }
};
}  // namespace

// The flags are independent: templates selects how objects are created, isPrefab what a leading
// '/' means in a reference. A prefab instance in a scene uses false and true.
ObjectBuilder::ObjectBuilder(World& world, std::string file, bool templates, bool isPrefab)
    : world_(world), file_(std::move(file)), templates_(templates), isPrefab_(isPrefab) {}

void ObjectBuilder::Fail(const std::string& path, const std::string& problem) const {
  throw ContentError(file_, path, problem);
}

// BuildInstance passes templates_ on to its nested builder, so a tree is made wholly of templates
// or wholly of unborn objects.
GameObject* ObjectBuilder::NewObject(const std::string& name, Transform* parent) {
  return templates_ ? world_.CreateTemplateObject(name, parent)
                    : world_.CreateUnbornObject(name, parent);
}

// The root is recorded only after its whole subtree is built, so absolute paths can be looked up
// only after Build returns.
GameObject* ObjectBuilder::Build(const json& j, const std::string& path, Transform* parent) {
  GameObject* o = BuildNode(j, path, parent);
  roots_.push_back(o);
  return o;
}

GameObject* ObjectBuilder::BuildNode(const json& j, const std::string& path, Transform* parent) {
  if (!j.is_object()) Fail(path, "expected an object, found " + JsonTypeName(j));
  int depth = 0;
  // Counts the ancestors of the new object. A nested builder gets the same parent, so the count
  // runs on through prefab instances and also bounds the recursion. A root without a parent has
  // depth 0; an object with 63 ancestors is accepted, one with 64 is refused.
  for (const Transform* t = parent; t; t = t->parent())
    ++depth;
  if (depth >= kMaxObjectDepth) {
    Fail(path, "objects nested deeper than " + std::to_string(kMaxObjectDepth) +
                   " levels of children (prefab instances included)");
  }
  return j.contains("prefab") ? BuildInstance(j, path, parent) : BuildPlain(j, path, parent);
}

GameObject* ObjectBuilder::BuildPlain(const json& j, const std::string& path, Transform* parent) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!kObjectKeys.count(it.key())) Fail(JsonPathJoin(path, it.key()), "unknown field");
  }
  auto name = j.find("name");
  if (name == j.end()) Fail(path, "expected a \"name\"");
  if (!name->is_string()) Fail(JsonPathJoin(path, "name"), "expected a string");
  GameObject* o = NewObject(name->get<std::string>(), parent);
  ReadObjectFields(o, j, path);
  if (auto c = j.find("components"); c != j.end())
    ReadComponents(o, *c, JsonPathJoin(path, "components"));
  if (auto c = j.find("children"); c != j.end())
    ReadChildren(o, *c, JsonPathJoin(path, "children"));
  return o;
}

// Later steps win over earlier ones: the prefab's tree, then the instance's name and object
// fields, then overrides, then added components and children.
GameObject* ObjectBuilder::BuildInstance(const json& j, const std::string& path,
                                         Transform* parent) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!kInstanceKeys.count(it.key())) Fail(JsonPathJoin(path, it.key()), "unknown field");
  }
  const json& prefabName = j["prefab"];
  if (!prefabName.is_string()) Fail(JsonPathJoin(path, "prefab"), "expected a prefab name");
  PrefabLibrary& library = world_.GetSystem<PrefabLibrary>();
  // Keeps the name on the library's chain, so a prefab that reaches itself through its children
  // ends in a ContentError instead of endless recursion.
  const PrefabLibrary::Building building(library, prefabName.get<std::string>(), file_,
                                         JsonPathJoin(path, "prefab"));
  std::string prefabFile;
  const json& doc = library.Document(prefabName.get<std::string>(), file_,
                                     JsonPathJoin(path, "prefab"), prefabFile);
  // The prefab's own tree, with its inner references resolved in the prefab's terms.
  ObjectBuilder inner(world_, prefabFile, templates_, true);
  GameObject* o = inner.Build(doc["root"], "/root", parent);
  // Has to come before the overrides: the prefab's own references are then already set when an
  // override replaces such a field, and cannot overwrite it afterwards.
  inner.ResolveReferences();
  if (auto name = j.find("name"); name != j.end()) {
    if (!name->is_string()) Fail(JsonPathJoin(path, "name"), "expected a string");
    // References of the outer document are resolved later, so they find the instance by this name.
    o->set_name(name->get<std::string>());
  }
  ReadObjectFields(o, j, path);
  // Runs before the instance's components and children are added, so overrides reach only what the
  // prefab itself contains.
  if (auto ov = j.find("overrides"); ov != j.end())
    ApplyOverrides(o, *ov, JsonPathJoin(path, "overrides"));
  if (auto c = j.find("components"); c != j.end())
    ReadComponents(o, *c, JsonPathJoin(path, "components"));
  if (auto c = j.find("children"); c != j.end())
    ReadChildren(o, *c, JsonPathJoin(path, "children"));
  return o;
}

// Starts from the object's current values, so an absent member changes nothing. If a prefab root
// has scale 2, 2, 2 and the instance gives only a position, the scale stays 2, 2, 2.
void ObjectBuilder::ReadObjectFields(GameObject* o, const json& j, const std::string& path) {
  ObjectFields fields;
  Transform* t = o->transform();
  fields.tag = o->tag();
  fields.active = o->activeSelf();
  fields.position = t->localPosition();
  fields.rotation = t->localRotation();
  fields.scale = t->localScale();
  JsonFieldReader reader(file_, path, j);
  VisitFields(fields, reader);
  o->set_tag(fields.tag);
  o->SetActive(fields.active);
  t->set_localPosition(fields.position);
  t->set_localRotation(fields.rotation);
  t->set_localScale(fields.scale);
}

// Shared by new components and overrides. The component must already belong to an object, as
// relative references start from it. With allowType false, a "type" member that is no field of the
// component is refused.
void ObjectBuilder::ReadInto(Component* c, const json& j, const std::string& path, bool allowType) {
  JsonFieldReader reader(file_, path, j);
  reader.set_refSink(&refs_, c->gameObject());
  reader.set_prefabLoader(PrefabLibrary::LoaderFor(world_));
  if (allowType) reader.Allow("type");
  reader.Allow("enabled");
  // Set only when present, so an override without "enabled" leaves the prefab's setting alone.
  if (auto e = j.find("enabled"); e != j.end()) {
    if (!e->is_boolean()) Fail(JsonPathJoin(path, "enabled"), "expected true or false");
    c->set_enabled(e->get<bool>());
  }
  c->VisitFields(reader);
  // Must follow VisitFields, which is what marks the members that belong to fields as seen.
  reader.CheckUnknown();
}

void ObjectBuilder::ReadComponents(GameObject* o, const json& list, const std::string& path) {
  if (!list.is_array()) Fail(path, "expected an array of components");
  for (size_t i = 0; i < list.size(); ++i) {
    const json& cj = list[i];
    const std::string cpath = JsonPathJoin(path, i);
    if (!cj.is_object()) Fail(cpath, "expected a component object");
    auto type = cj.find("type");
    if (type == cj.end() || !type->is_string())
      Fail(cpath, "expected a \"type\" naming the component class");
    const std::string typeName = type->get<std::string>();
    if (typeName == "Transform")
      Fail(JsonPathJoin(cpath, "type"),
           "the transform is given by position, rotation and scale of the object");
    std::unique_ptr<Component> component = ComponentRegistry::Create(typeName);
    if (!component) Fail(JsonPathJoin(cpath, "type"), "unknown component type '" + typeName + "'");
    // The object takes ownership first; c stays a plain pointer for reading the fields.
    Component* c = o->AddComponent(std::move(component));
    ReadInto(c, cj, cpath, true);
  }
}

// Calls BuildNode, not Build, to keep children out of roots_, where absolute paths would take them
// for top-level objects.
void ObjectBuilder::ReadChildren(GameObject* o, const json& list, const std::string& path) {
  if (!list.is_array()) Fail(path, "expected an array of objects");
  for (size_t i = 0; i < list.size(); ++i)
    BuildNode(list[i], JsonPathJoin(path, i), o->transform());
}

// Each key is a path from the instance's root, each inner key a component class. Fields that are
// not mentioned keep the prefab's values.
void ObjectBuilder::ApplyOverrides(GameObject* o, const json& overrides, const std::string& path) {
  if (!overrides.is_object()) Fail(path, "expected an object of object paths");
  for (auto it = overrides.begin(); it != overrides.end(); ++it) {
    const std::string opath = JsonPathJoin(path, it.key());
    Transform* target = o->transform()->Find(it.key());
    if (!target) Fail(opath, "the prefab has no object at '" + it.key() + "'");
    if (!it->is_object()) Fail(opath, "expected an object of component classes");
    for (auto ct = it->begin(); ct != it->end(); ++ct) {
      const std::string cpath = JsonPathJoin(opath, ct.key());
      Component* found = nullptr;
      // The first component of the class is taken; a second one of the same class on that object
      // cannot be addressed.
      for (const auto& c : target->gameObject()->components()) {
        if (ct.key() == c->TypeName()) {
          found = c.get();
          break;
        }
      }
      if (!found) Fail(cpath, "the object '" + it.key() + "' has no component " + ct.key());
      if (!ct->is_object()) Fail(cpath, "expected an object of fields");
      ReadInto(found, *ct, cpath, false);
    }
  }
}

// Returns null when nothing matches; the caller turns that into an error. In a prefab, "/" is the
// root and "/Wheel" is looked up below it. In a scene the first part names a root:
// "/Car/Wheel/Cap" splits into "Car" and "Wheel/Cap".
GameObject* ObjectBuilder::Resolve(const std::string& refPath, GameObject* from) const {
  if (!refPath.empty() && refPath[0] == '/') {
    const std::string rest = refPath.substr(1);
    if (isPrefab_) {
      if (roots_.empty()) return nullptr;
      Transform* t = rest.empty() ? roots_[0]->transform() : roots_[0]->transform()->Find(rest);
      return t ? t->gameObject() : nullptr;
    }
    const size_t slash = rest.find('/');
    const std::string rootName = rest.substr(0, slash);
    // Roots may share a name. If the rest of the path is not found below one, the next root of
    // that name is tried.
    for (GameObject* root : roots_) {
      if (root->name() != rootName) continue;
      if (slash == std::string::npos) return root;
      if (Transform* t = root->transform()->Find(rest.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
  }
  if (!from) return nullptr;
  Transform* t = from->transform()->Find(refPath);
  return t ? t->gameObject() : nullptr;
}

void ObjectBuilder::ResolveReferences() {
  for (const PendingRef& r : refs_) {
    GameObject* target = Resolve(r.path, r.from);
    if (!target) Fail(r.jsonPath, "no object at '" + r.path + "'");
    if (!r.assign(target)) {
      Fail(r.jsonPath, "the object at '" + r.path + "' has no " + r.typeName);
    }
  }
  // A later call then handles only references read since.
  refs_.clear();
}

}  // namespace engine
