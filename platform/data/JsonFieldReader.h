#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/data/Reflect.h"

namespace engine {

class GameObject;

/// A reference read from data, to be pointed at its target once the whole document is built.
struct PendingRef {
  std::function<bool(Object*)> assign;  // false if the target lacks the referenced type
  std::string path;                     // object path as written
  GameObject* from = nullptr;           // object holding the field (relative paths start here)
  std::string jsonPath;
  std::string typeName;
};

/// Reads reflected fields from a JSON object. Missing members keep their defaults; a member of
/// the wrong type, or one that names no field, is a ContentError naming file and JSON path.
///
/// A reference field holds an object path, {"prefab": "Name"}, or an asset of a registered kind
/// such as {"material": "Name"}: subsystems register the kinds they own with RegisterAssetKind.
class JsonFieldReader final : public FieldVisitor {
 public:
  /// Loads the template of a prefab asset reference ({"prefab": "Name"}).
  using PrefabLoader = std::function<GameObject*(const std::string& name, const std::string& file,
                                                 const std::string& jsonPath)>;
  /// Loads the asset of an asset reference ({"kind": "Name"}) in the current world. file and
  /// jsonPath name the place that asked; a missing or bad asset is a ContentError.
  using AssetLoader = std::function<Object*(const std::string& name, const std::string& file,
                                            const std::string& jsonPath)>;
  /// Makes {"kind": "Name"} a reference to the asset that loader returns (process-wide; called
  /// from a subsystem's static registration). Later registrations of a kind replace earlier ones.
  static void RegisterAssetKind(const std::string& kind, AssetLoader loader);

  JsonFieldReader(std::string file, std::string jsonPath, const nlohmann::json& object);

  /// Where object-path references go; without it they are errors (config assets).
  void set_refSink(std::vector<PendingRef>* sink, GameObject* from) {
    refSink_ = sink;
    from_ = from;
  }
  void set_prefabLoader(PrefabLoader loader) { prefabLoader_ = std::move(loader); }
  /// Members that are not fields but are read by the caller ("type", "enabled").
  void Allow(const std::string& member) { frames_.back().seen.insert(member); }
  /// Throws for members that no field took.
  void CheckUnknown();

  void Field(const char* name, bool& v) override;
  void Field(const char* name, int& v) override;
  void Field(const char* name, unsigned& v) override;
  void Field(const char* name, float& v) override;
  void Field(const char* name, double& v) override;
  void Field(const char* name, std::string& v) override;
  void Field(const char* name, Vec2& v) override;
  void Field(const char* name, Vec3& v) override;
  void Field(const char* name, Vec4& v) override;
  void Field(const char* name, Quat& v) override;
  void Field(const char* name, Color& v) override;
  void Field(const char* name, RefSlot& ref) override;
  bool BeginStruct(const char* name) override;
  void EndStruct() override;
  bool BeginArray(const char* name, ArrayAccess& array) override;
  void BeginElement(size_t index) override;
  void EndElement() override;
  void EndArray() override;

  [[noreturn]] void Fail(const std::string& path, const std::string& problem) const;
  /// Rejects the value read for the member name of the current object: a value of the right
  /// type that the field does not allow. Throws a ContentError naming file and JSON path.
  [[noreturn]] void RejectMember(const char* name, const std::string& problem) const;

 private:
  struct Frame {
    const nlohmann::json* node;
    std::string path;
    std::set<std::string> seen;
    bool isArray = false;
  };
  /// The member (or current element) for name, or null if absent; marks it as seen.
  const nlohmann::json* Member(const char* name, std::string& path);
  /// A number that fits a float; anything else is a ContentError at path.
  float FloatOf(const nlohmann::json& j, const std::string& path) const;
  std::vector<float> Numbers(const nlohmann::json& j, const std::string& path, size_t minCount,
                             size_t maxCount, const char* expected);

  std::string file_;
  std::vector<Frame> frames_;
  std::vector<PendingRef>* refSink_ = nullptr;
  GameObject* from_ = nullptr;
  PrefabLoader prefabLoader_;
};

/// For a Reflect template: when the fields are being read from data and ok is false, rejects the
/// member name with problem (a ContentError); other visitors pass through.
template <class V>
void CheckField(V& v, const char* name, bool ok, const std::string& problem) {
  if (ok) return;
  if (auto* reader = dynamic_cast<JsonFieldReader*>(&v.visitor()))
    reader->RejectMember(name, problem);
}

/// Writes reflected fields as a JSON object, members in declaration order.
class JsonFieldWriter final : public FieldVisitor {
 public:
  JsonFieldWriter();
  const nlohmann::ordered_json& result() const { return root_; }

  void Field(const char* name, bool& v) override;
  void Field(const char* name, int& v) override;
  void Field(const char* name, unsigned& v) override;
  void Field(const char* name, float& v) override;
  void Field(const char* name, double& v) override;
  void Field(const char* name, std::string& v) override;
  void Field(const char* name, Vec2& v) override;
  void Field(const char* name, Vec3& v) override;
  void Field(const char* name, Vec4& v) override;
  void Field(const char* name, Quat& v) override;
  void Field(const char* name, Color& v) override;
  void Field(const char* name, RefSlot& ref) override;
  bool BeginStruct(const char* name) override;
  void EndStruct() override;
  bool BeginArray(const char* name, ArrayAccess& array) override;
  void BeginElement(size_t index) override;
  void EndElement() override;
  void EndArray() override;

 private:
  void Put(const char* name, nlohmann::ordered_json value);
  nlohmann::ordered_json root_;
  std::vector<nlohmann::ordered_json*> stack_;
};

/// Pointer to a JSON member in the RFC 6901 form used in messages ("/objects/3/name").
std::string JsonPathJoin(const std::string& base, const std::string& member);
std::string JsonPathJoin(const std::string& base, size_t index);

/// Short description of a JSON value's type for messages ("a string", "an array").
std::string JsonTypeName(const nlohmann::json& j);

}  // namespace engine
