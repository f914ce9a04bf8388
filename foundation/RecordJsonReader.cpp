/*
 * Fills a record from parsed JSON as its reflected fields are visited. A stack of frames holds the
 * JSON node being read and its path; a Field call looks its name up in the top frame, checks the
 * kind and converts, or leaves the value alone if the member is absent. BeginStruct, BeginArray
 * and BeginElement push a frame that the matching End call pops, so the calls must nest. Frames
 * point into the JSON given to the constructor, which must outlive the reader.
 */
#include "foundation/RecordJsonReader.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "platform/data/JsonFieldReader.h"
#include "platform/data/JsonFile.h"

namespace Tavi {

using nlohmann::json;

namespace {
// Static because a frame stores only a pointer to its node; a local object would be gone once
// BeginStruct returned.
const json& EmptyObject() {
  static const json empty = json::object();
  return empty;
}
}  // namespace

nlohmann::json RecordJsonReader::Parse(const std::string& text) {
  // The JSON reader takes a NUL for the end of the text; a record never holds one.
  if (text.find('\0') != std::string::npos) throw RecordFormatError("a NUL byte inside the text");
  json j;
  std::string problem;
  if (!engine::ParseJsonText(text, j, problem))
    throw RecordFormatError("malformed JSON: " + problem);
  // Without this check a top-level array would pass for a record with every member absent, since
  // Member finds no names in it.
  if (!j.is_object()) Fail("", "expected an object, found " + engine::JsonTypeName(j));
  return j;
}

RecordJsonReader::RecordJsonReader(const json& object) {
  frames_.push_back({&object, ""});
}

void RecordJsonReader::Fail(const std::string& path, const std::string& problem) {
  // The root has an empty path, shown as "/" so that the message still names a place.
  throw RecordFormatError((path.empty() ? std::string("/") : path) + ": " + problem);
}

const json* RecordJsonReader::Member(const char* name, std::string& path) const {
  const Frame& f = frames_.back();
  // Array elements are visited without a name: the top frame, pushed by BeginElement, is then the
  // value itself and not its parent.
  if (!name) {
    path = f.path;
    return f.node;
  }
  path = engine::JsonPathJoin(f.path, name);
  // A named lookup in a node that is not an object counts as absent, so the field keeps its value.
  if (!f.node->is_object()) return nullptr;
  auto it = f.node->find(name);
  return it == f.node->end() ? nullptr : &*it;
}

void RecordJsonReader::Field(const char* name, bool& v) {
  std::string path;
  const json* j = Member(name, path);
  if (!j) return;
  if (!j->is_boolean()) Fail(path, "expected true or false, found " + engine::JsonTypeName(*j));
  v = j->get<bool>();
}

void RecordJsonReader::Field(const char* name, int& v) {
  std::string path;
  const json* j = Member(name, path);
  if (!j) return;
  // The JSON library treats a number with a fraction or exponent as floating-point, so 1.0 is
  // refused here as well as 1.5.
  if (!j->is_number_integer()) Fail(path, "expected an integer, found " + engine::JsonTypeName(*j));
  // Must come before the signed conversion, where a huge value would wrap and could pass the range
  // check: 18446744073709551615 would turn into -1.
  if (j->is_number_unsigned() && j->get<uint64_t>() > INT32_MAX) {
    Fail(path, "expected a 32-bit integer");
  }
  const auto value = j->get<int64_t>();
  if (value < INT32_MIN || value > INT32_MAX) Fail(path, "expected a 32-bit integer");
  v = static_cast<int>(value);
}

void RecordJsonReader::Field(const char* name, unsigned& v) {
  std::string path;
  const json* j = Member(name, path);
  if (!j) return;
  // The library's parser stores integers without a minus sign as unsigned, so this one test
  // refuses -1 and 1.0 as well as strings.
  if (!j->is_number_unsigned() || j->get<uint64_t>() > UINT32_MAX) {
    Fail(path, "expected a non-negative 32-bit integer, found " + engine::JsonTypeName(*j));
  }
  v = j->get<unsigned>();
}

void RecordJsonReader::Field(const char* name, float& v) {
  std::string path;
  const json* j = Member(name, path);
  if (!j) return;
  v = FloatOf(*j, path);
}

float RecordJsonReader::FloatOf(const json& j, const std::string& path) {
  // Integers must be accepted too: RecordJsonWriter prints 1.0f as 1, which parses as an integer.
  if (!j.is_number()) Fail(path, "expected a number, found " + engine::JsonTypeName(j));
  const double value = j.get<double>();
  if (std::fabs(value) > FLT_MAX) Fail(path, "expected a number within the range of a float");
  return static_cast<float>(value);
}

void RecordJsonReader::Field(const char* name, double& v) {
  std::string path;
  const json* j = Member(name, path);
  if (!j) return;
  if (!j->is_number()) Fail(path, "expected a number, found " + engine::JsonTypeName(*j));
  v = j->get<double>();
}

void RecordJsonReader::Field(const char* name, std::string& v) {
  std::string path;
  const json* j = Member(name, path);
  if (!j) return;
  if (!j->is_string()) Fail(path, "expected a string, found " + engine::JsonTypeName(*j));
  v = j->get<std::string>();
}

// The caller passes in the current components, so a partial object changes only those it names:
// {"y":5} read over (1, 2) gives (1, 5). If a component is refused, the exception passes the
// caller before it assigns, and the whole vector keeps its old value.
void RecordJsonReader::Floats(const char* name, const char* const* keys, float* values, int count) {
  std::string path;
  const json* j = Member(name, path);
  if (!j) return;
  if (!j->is_object()) Fail(path, "expected an object, found " + engine::JsonTypeName(*j));
  for (int i = 0; i < count; ++i) {
    auto it = j->find(keys[i]);
    if (it == j->end()) continue;
    values[i] = FloatOf(*it, engine::JsonPathJoin(path, keys[i]));
  }
}

namespace {
// Names pair with values by position, and a shorter vector uses only the first ones. They must
// match the names in RecordJsonWriter.
constexpr const char* kXyzw[] = {"x", "y", "z", "w"};
constexpr const char* kRgba[] = {"r", "g", "b", "a"};
}  // namespace

void RecordJsonReader::Field(const char* name, engine::Vec2& v) {
  float values[] = {v.x, v.y};
  Floats(name, kXyzw, values, 2);
  v = engine::Vec2(values[0], values[1]);
}

void RecordJsonReader::Field(const char* name, engine::Vec3& v) {
  float values[] = {v.x, v.y, v.z};
  Floats(name, kXyzw, values, 3);
  v = engine::Vec3(values[0], values[1], values[2]);
}

void RecordJsonReader::Field(const char* name, engine::Vec4& v) {
  float values[] = {v.x, v.y, v.z, v.w};
  Floats(name, kXyzw, values, 4);
  v = engine::Vec4(values[0], values[1], values[2], values[3]);
}

void RecordJsonReader::Field(const char* name, engine::Quat& v) {
  float values[] = {v.x, v.y, v.z, v.w};
  Floats(name, kXyzw, values, 4);
  v.x = values[0];
  v.y = values[1];
  v.z = values[2];
  v.w = values[3];
}

void RecordJsonReader::Field(const char* name, engine::Color& v) {
  float values[] = {v.r, v.g, v.b, v.a};
  Floats(name, kRgba, values, 4);
  v = engine::Color{values[0], values[1], values[2], values[3]};
}

void RecordJsonReader::Field(const char* name, engine::RefSlot& ref) {
  // References to engine objects do not outlive the run that made them.
  std::string path;
  if (Member(name, path)) ref.Clear();
}

bool RecordJsonReader::BeginStruct(const char* name) {
  std::string path;
  const json* j = Member(name, path);
  if (!j) {
    // Absent: the nested record keeps its defaults.
    frames_.push_back({&EmptyObject(), path});
    return true;
  }
  if (!j->is_object()) Fail(path, "expected an object, found " + engine::JsonTypeName(*j));
  frames_.push_back({j, path});
  return true;
}

void RecordJsonReader::EndStruct() {
  frames_.pop_back();
}

bool RecordJsonReader::BeginArray(const char* name, engine::ArrayAccess& array) {
  std::string path;
  const json* j = Member(name, path);
  // No frame is pushed here, so after false neither BeginElement nor EndArray may be called. The
  // list is left as it was.
  if (!j) return false;
  if (!j->is_array()) Fail(path, "expected an array, found " + engine::JsonTypeName(*j));
  // The list takes the length of the JSON array before any element is visited, so [] asks for an
  // empty list.
  array.resize(j->size());
  frames_.push_back({j, path});
  return true;
}

void RecordJsonReader::BeginElement(size_t index) {
  const Frame& array = frames_.back();
  // The index must be below the array's size, as the const operator[] does not check it. The new
  // frame is complete before push_back can move the stack's storage; the array reference must not
  // be used afterwards.
  frames_.push_back({&(*array.node)[index], engine::JsonPathJoin(array.path, index)});
}

void RecordJsonReader::EndElement() {
  frames_.pop_back();
}

void RecordJsonReader::EndArray() {
  frames_.pop_back();
}

}  // namespace Tavi
