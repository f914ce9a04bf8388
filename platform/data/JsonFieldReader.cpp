/*
 * Fills fields from parsed JSON and writes them back out, both through the same Field, BeginStruct
 * and BeginArray calls. The reader keeps a stack of frames for the open objects, arrays and
 * elements; Member looks a name up in the top frame and notes it as seen, so that closing a struct
 * can report members no field asked for. A missing member leaves the field as it was, and an
 * unusable one throws ContentError with its JSON path. Object paths are only queued, to be
 * resolved later. The writer keeps a stack of pointers into the document it builds.
 */
#include "platform/data/JsonFieldReader.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>

#include "platform/core/GameObject.h"
#include "platform/data/AssetLoaders.h"
#include "platform/data/ContentError.h"

// Index of this file:
// [SECTION] Reader
// [SECTION] Writer

namespace engine {

using nlohmann::json;

// Escapes as JSON Pointer does: member "a/b~c" under "/x" gives "/x/a~1b~0c". Going character by
// character keeps the '~' of an inserted "~1" from being escaped again.
std::string JsonPathJoin(const std::string& base, const std::string& member) {
  std::string escaped;
  for (char c : member) {
    if (c == '~')
      escaped += "~0";
    else if (c == '/')
      escaped += "~1";
    else
      escaped += c;
  }
  return base + "/" + escaped;
}

std::string JsonPathJoin(const std::string& base, size_t index) {
  return base + "/" + std::to_string(index);
}

// The article is included because callers append the result straight after "found ". All number
// kinds share one text, so 1.5 in an integer field reads "expected an integer, found a number".
std::string JsonTypeName(const json& j) {
  switch (j.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
      return "a number";
    case json::value_t::string:
      return "a string";
    case json::value_t::array:
      return "an array";
    case json::value_t::object:
      return "an object";
    default:
      return "an unusable value";
  }
}

JsonFieldReader::JsonFieldReader(std::string file, std::string jsonPath, const json& object)
    : file_(std::move(file)) {
  if (!object.is_object()) {
    throw ContentError(file_, jsonPath, "expected an object, found " + JsonTypeName(object));
  }
  // The frame holds a pointer to object, not a copy, so the parsed document must outlive the
  // reader.
  frames_.push_back(Frame{&object, std::move(jsonPath), {}, false});
}

// [SECTION] Reader --------------------------------------------------------------------------------

void JsonFieldReader::Fail(const std::string& path, const std::string& problem) const {
  throw ContentError(file_, path, problem);
}

void JsonFieldReader::RejectMember(const char* name, const std::string& problem) const {
  Fail(JsonPathJoin(frames_.back().path, name), problem);
}

// Must run after the fields of the top object are read and before its frame is popped. EndStruct
// sees to that for nested structs; the outermost object is checked by calling this with its frame
// on top.
void JsonFieldReader::CheckUnknown() {
  const Frame& f = frames_.back();
  if (f.isArray) return;
  for (auto it = f.node->begin(); it != f.node->end(); ++it) {
    if (!f.seen.count(it.key())) Fail(JsonPathJoin(f.path, it.key()), "unknown field");
  }
}

// Sets path for messages even when the member is absent. A null result means absent; an explicit
// JSON null is a present member, which only the reference Field accepts.
const json* JsonFieldReader::Member(const char* name, std::string& path) {
  Frame& f = frames_.back();
  if (!name) {
    // The current array element, pushed by BeginElement.
    path = f.path;
    return f.node;
  }
  f.seen.insert(name);
  path = JsonPathJoin(f.path, name);
  auto it = f.node->find(name);
  if (it == f.node->end()) return nullptr;
  return &*it;
}

void JsonFieldReader::Field(const char* name, bool& v) {
  std::string path;
  const json* j = Member(name, path);
  if (!j) return;
  if (!j->is_boolean()) Fail(path, "expected true or false, found " + JsonTypeName(*j));
  v = j->get<bool>();
}

void JsonFieldReader::Field(const char* name, int& v) {
  std::string path;
  const json* j = Member(name, path);
  if (!j) return;
  if (!j->is_number_integer()) Fail(path, "expected an integer, found " + JsonTypeName(*j));
  // Checked while still unsigned: 18446744073709551615 would become -1 as a long long and pass the
  // range test below.
  if (j->is_number_unsigned() && j->get<unsigned long long>() > INT32_MAX) {
    Fail(path, "expected an integer in 32-bit range");
  }
  const auto value = j->get<long long>();
  if (value < INT32_MIN || value > INT32_MAX) Fail(path, "expected an integer in 32-bit range");
  v = static_cast<int>(value);
}

void JsonFieldReader::Field(const char* name, unsigned& v) {
  std::string path;
  const json* j = Member(name, path);
  if (!j) return;
  // The parser stores only integers without a minus sign as unsigned, so -1 and 2.0 both stop
  // here.
  if (!j->is_number_unsigned()) {
    Fail(path, "expected a non-negative integer, found " + JsonTypeName(*j));
  }
  if (j->get<unsigned long long>() > UINT32_MAX) Fail(path, "expected an integer in 32-bit range");
  v = j->get<unsigned>();
}

void JsonFieldReader::Field(const char* name, float& v) {
  std::string path;
  const json* j = Member(name, path);
  if (!j) return;
  v = FloatOf(*j, path);
}

// Narrows only after checking the double: 1e39 is a valid JSON number but exceeds FLT_MAX, about
// 3.4e38, and fails.
float JsonFieldReader::FloatOf(const json& j, const std::string& path) const {
  if (!j.is_number()) Fail(path, "expected a number, found " + JsonTypeName(j));
  const double value = j.get<double>();
  // Beyond this a float is an infinity, which no position, speed or time survives.
  if (std::fabs(value) > FLT_MAX) Fail(path, "expected a number within the range of a float");
  return static_cast<float>(value);
}

void JsonFieldReader::Field(const char* name, double& v) {
  std::string path;
  const json* j = Member(name, path);
  if (!j) return;
  if (!j->is_number()) Fail(path, "expected a number, found " + JsonTypeName(*j));
  v = j->get<double>();
}

void JsonFieldReader::Field(const char* name, std::string& v) {
  std::string path;
  const json* j = Member(name, path);
  if (!j) return;
  if (!j->is_string()) Fail(path, "expected a string, found " + JsonTypeName(*j));
  v = j->get<std::string>();
}

// The result holds minCount to maxCount numbers, so callers can index it without checks. A wrong
// length or a non-number is reported at the array's own path, an element too large for a float at
// its index, such as "/position/1".
std::vector<float> JsonFieldReader::Numbers(const json& j, const std::string& path, size_t minCount,
                                            size_t maxCount, const char* expected) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
    Fail(path, std::string("expected ") + expected + ", found " + JsonTypeName(j));
  }
  std::vector<float> out;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) Fail(path, std::string("expected ") + expected);
    out.push_back(FloatOf(j[i], JsonPathJoin(path, i)));
  }
  return out;
}

void JsonFieldReader::Field(const char* name, Vec2& v) {
  std::string path;
  const json* j = Member(name, path);
  if (!j) return;
  auto n = Numbers(*j, path, 2, 2, "an array of 2 numbers");
  v = Vec2(n[0], n[1]);
}

void JsonFieldReader::Field(const char* name, Vec3& v) {
  std::string path;
  const json* j = Member(name, path);
  if (!j) return;
  auto n = Numbers(*j, path, 3, 3, "an array of 3 numbers");
  v = Vec3(n[0], n[1], n[2]);
}

void JsonFieldReader::Field(const char* name, Vec4& v) {
  std::string path;
  const json* j = Member(name, path);
  if (!j) return;
  auto n = Numbers(*j, path, 4, 4, "an array of 4 numbers");
  v = Vec4(n[0], n[1], n[2], n[3]);
}

void JsonFieldReader::Field(const char* name, Quat& v) {
  std::string path;
  const json* j = Member(name, path);
  if (!j) return;
  auto n = Numbers(*j, path, 3, 3, "euler angles in degrees, an array of 3 numbers");
  v = QuatFromEuler(Vec3(n[0], n[1], n[2]));
}

namespace {
// Writes to out only once the whole text is accepted, so a rejected string leaves the colour
// unchanged. "#FF8000" gives r 1, g 128/255 (about 0.502), b 0 and, without a fourth pair, alpha
// 1.
bool ParseHexColor(const std::string& s, Color& out) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  for (size_t i = 1; i < s.size(); ++i) {
    // strtol would stop quietly at a bad digit, reading "1G" as 1, so the characters are tested
    // first.
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  }
  auto channel = [&](size_t at) {
    return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
  };
  out.r = channel(1);
  out.g = channel(3);
  out.b = channel(5);
  out.a = s.size() == 9 ? channel(7) : 1.0f;
  return true;
}
}  // namespace

void JsonFieldReader::Field(const char* name, Color& v) {
  std::string path;
  const json* j = Member(name, path);
  if (!j) return;
  if (j->is_string()) {
    if (!ParseHexColor(j->get<std::string>(), v)) {
      Fail(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    return;
  }
  const char* expected = "a colour, \"#RRGGBB\" or an array of 3 or 4 numbers in [0, 1]";
  auto n = Numbers(*j, path, 3, 4, expected);
  for (size_t i = 0; i < n.size(); ++i) {
    // Array channels run from 0 to 1, unlike the hex pairs, so [255, 128, 0] fails at index 0.
    if (!(n[i] >= 0.0f && n[i] <= 1.0f)) {
      Fail(JsonPathJoin(path, i),
           std::string("expected ") + expected + ", found " + (*j)[i].dump());
    }
  }
  v = Color{n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}

namespace {
std::map<std::string, JsonFieldReader::AssetLoader>& AssetKinds() {
  static std::map<std::string, JsonFieldReader::AssetLoader> kinds;
  return kinds;
}

/// "{"prefab": "Name"}", followed by the registered asset kinds, for messages.
std::string ReferenceForms() {
  std::string forms = "an object path, {\"prefab\": \"Name\"}, {\"asset\": \"path\"}";
  for (const auto& [kind, loader] : AssetKinds())
    forms += ", {\"" + kind + "\": \"Name\"}";
  return forms;
}
}  // namespace

// A later registration of a kind replaces the earlier one. Field handles "asset" and "prefab"
// before searching this table, so a loader registered under either name is not reached.
void JsonFieldReader::RegisterAssetKind(const std::string& kind, AssetLoader loader) {
  AssetKinds()[kind] = std::move(loader);
}

// Null clears the slot; an object names an asset, prefab or registered kind and is loaded at once;
// a string is an object path and is queued. An absent member leaves the slot alone.
void JsonFieldReader::Field(const char* name, RefSlot& ref) {
  std::string path;
  const json* j = Member(name, path);
  if (!j) return;
  if (j->is_null()) {
    ref.Clear();
    return;
  }
  if (j->is_object()) {
    if (auto asset = j->find("asset"); asset != j->end()) {
      if (!asset->is_string() || j->size() != 1) {
        Fail(path, "expected {\"asset\": \"path\"} with a file path in the assets");
      }
      const AssetLoaders::Loader* loader = AssetLoaders::Find(ref.type());
      if (!loader) Fail(path, "a " + ref.typeName() + " cannot be loaded from a file");
      Object* loaded = (*loader)(asset->get<std::string>(), file_, path);
      if (!ref.Assign(loaded)) Fail(path, "the asset is not a " + ref.typeName());
      return;
    }
    // The size test comes first because an empty object has no first member to look at.
    if (j->size() != 1 || !j->begin()->is_string()) Fail(path, "expected " + ReferenceForms());
    const std::string kind = j->begin().key();
    const std::string assetName = j->begin()->get<std::string>();
    if (kind == "prefab") {
      if (!prefabLoader_) Fail(path, "prefab references cannot be resolved here");
      GameObject* prefab = prefabLoader_(assetName, file_, path);
      if (!ref.Assign(prefab)) {
        Fail(path, "the prefab '" + assetName + "' has no component of the referenced type");
      }
      return;
    }
    auto loader = AssetKinds().find(kind);
    if (loader == AssetKinds().end()) Fail(path, "expected " + ReferenceForms());
    Object* asset = loader->second(assetName, file_, JsonPathJoin(path, kind));
    if (!ref.Assign(asset)) {
      Fail(path, "the " + kind + " '" + assetName + "' is not a " + ref.typeName());
    }
    return;
  }
  if (!j->is_string()) {
    Fail(path, "expected " + ReferenceForms() + ", found " + JsonTypeName(*j));
  }
  if (!refSink_) Fail(path, "object references are not allowed here, only prefab references");
  // Nothing is assigned yet: the entry carries the slot's assigner and what a later message needs,
  // so it can be resolved after this reader has moved on.
  PendingRef pending;
  pending.path = j->get<std::string>();
  pending.from = from_;
  pending.jsonPath = path;
  pending.typeName = ref.typeName();
  pending.assign = ref.Assigner();
  refSink_->push_back(std::move(pending));
}

namespace {
const json& EmptyObject() {
  static const json empty = json::object();
  return empty;
}
}  // namespace

// Returns true even for an absent member, so EndStruct has a frame to pop. For a struct in an
// array, name is null and a second frame goes over the same JSON object, this time one whose
// members are checked.
bool JsonFieldReader::BeginStruct(const char* name) {
  std::string path;
  const json* j = Member(name, path);
  if (!j) {
    // Absent: the struct keeps its defaults. Push an empty frame so nested reads find nothing.
    frames_.push_back(Frame{&EmptyObject(), path, {}, false});
    return true;
  }
  if (!j->is_object()) Fail(path, "expected an object, found " + JsonTypeName(*j));
  frames_.push_back(Frame{j, path, {}, false});
  return true;
}

void JsonFieldReader::EndStruct() {
  CheckUnknown();
  frames_.pop_back();
}

// False means the member is absent: the array keeps its size and no frame is pushed, so an
// EndArray then would drop the enclosing frame. An empty JSON array still resizes to zero and
// returns true.
bool JsonFieldReader::BeginArray(const char* name, ArrayAccess& array) {
  std::string path;
  const json* j = Member(name, path);
  if (!j) return false;
  if (!j->is_array()) Fail(path, "expected an array, found " + JsonTypeName(*j));
  array.resize(j->size());
  frames_.push_back(Frame{j, path, {}, true});
  return true;
}

// index must be below the JSON array's size, as operator[] does not check it here. Index 2 of
// "/waves" pushes a frame for "/waves/2", which a Field call with a null name then reads.
void JsonFieldReader::BeginElement(size_t index) {
  const Frame& array = frames_.back();
  const json& element = (*array.node)[index];
  frames_.push_back(Frame{&element, JsonPathJoin(array.path, index), {}, false});
  frames_.back().isArray = true;  // an element frame: nothing to check for unknown members
}

void JsonFieldReader::EndElement() {
  frames_.pop_back();
}

void JsonFieldReader::EndArray() {
  frames_.pop_back();
}

// [SECTION] Writer --------------------------------------------------------------------------------

using ojson = nlohmann::ordered_json;

JsonFieldWriter::JsonFieldWriter() : root_(ojson::object()) {
  stack_.push_back(&root_);
}

// A name sets a member of the open object; a null name appends to the open array. ojson keeps
// insertion order, so the output follows the order of the Field calls.
void JsonFieldWriter::Put(const char* name, ojson value) {
  ojson& top = *stack_.back();
  if (name) {
    top[name] = std::move(value);
  } else {
    top.push_back(std::move(value));
  }
}

void JsonFieldWriter::Field(const char* name, bool& v) {
  Put(name, v);
}
void JsonFieldWriter::Field(const char* name, int& v) {
  Put(name, v);
}
void JsonFieldWriter::Field(const char* name, unsigned& v) {
  Put(name, v);
}
// Widened to a double, 0.1f is written as 0.10000000149011612, which narrows to the same float
// when read back.
void JsonFieldWriter::Field(const char* name, float& v) {
  Put(name, v);
}
void JsonFieldWriter::Field(const char* name, double& v) {
  Put(name, v);
}
void JsonFieldWriter::Field(const char* name, std::string& v) {
  Put(name, v);
}
void JsonFieldWriter::Field(const char* name, Vec2& v) {
  Put(name, ojson::array({v.x, v.y}));
}
void JsonFieldWriter::Field(const char* name, Vec3& v) {
  Put(name, ojson::array({v.x, v.y, v.z}));
}
void JsonFieldWriter::Field(const char* name, Vec4& v) {
  Put(name, ojson::array({v.x, v.y, v.z, v.w}));
}
void JsonFieldWriter::Field(const char* name, Quat& v) {
  const Vec3 e = EulerFromQuat(v);
  Put(name, ojson::array({e.x, e.y, e.z}));
}
void JsonFieldWriter::Field(const char* name, Color& v) {
  Put(name, ojson::array({v.r, v.g, v.b, v.a}));
}
// An empty slot becomes null, which the reader turns back into a cleared slot.
void JsonFieldWriter::Field(const char* name, RefSlot& ref) {
  Object* o = ref.get();
  if (!o) return Put(name, ojson(nullptr));
  const bool inScene = dynamic_cast<GameObject*>(o) || dynamic_cast<Component*>(o);
  // File assets are named by their path, as the reader expects them.
  Put(name, inScene ? ojson(o->name()) : ojson::object({{"asset", o->name()}}));
}

bool JsonFieldWriter::BeginStruct(const char* name) {
  Put(name, ojson::object());
  ojson& top = *stack_.back();
  // Points at the stored object, not the temporary given to Put. It stays valid because Put adds
  // only to the top container, so the parent, whose growth could move its members, is left alone
  // until EndStruct.
  stack_.push_back(name ? &top[name] : &top.back());
  return true;
}
void JsonFieldWriter::EndStruct() {
  stack_.pop_back();
}

// The length is not needed: elements append themselves through Put with a null name, which is why
// BeginElement and EndElement do nothing.
bool JsonFieldWriter::BeginArray(const char* name, ArrayAccess&) {
  Put(name, ojson::array());
  ojson& top = *stack_.back();
  stack_.push_back(name ? &top[name] : &top.back());
  return true;
}
void JsonFieldWriter::BeginElement(size_t) {}
void JsonFieldWriter::EndElement() {}
void JsonFieldWriter::EndArray() {
  stack_.pop_back();
}

}  // namespace engine
