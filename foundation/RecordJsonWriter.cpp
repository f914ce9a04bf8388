/*
 * Turns a record's reflected fields into JSON text in one pass, appending to out_. A value is
 * preceded by a call to Key, which adds the comma and the name when they are due. first_ holds one
 * flag for the root and one for each open struct or array, true until something is written at that
 * level; the Begin calls push a flag and the End calls pop it, so they must pair up.
 */
#include "foundation/RecordJsonWriter.h"

#include <fmt/format.h>

#include <cfloat>
#include <charconv>
#include <cmath>

namespace Tavi {

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += fmt::format("\\u{:04x}", static_cast<unsigned>(static_cast<unsigned char>(c)));
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

namespace {
// JSON has no NaN or infinity: keep the text valid and readable.
float Finite(float v) {
  if (std::isnan(v)) return 0.0f;
  if (std::isinf(v)) return v > 0 ? FLT_MAX : -FLT_MAX;
  return v;
}
// Doubles keep their own range: infinity becomes 1.7976931348623157e308, which still parses as a
// finite double.
double Finite(double v) {
  if (std::isnan(v)) return 0.0;
  if (std::isinf(v)) return v > 0 ? DBL_MAX : -DBL_MAX;
  return v;
}

template <class N>
void AppendNumber(std::string& out, N value) {
  // The longest shortest-form double takes 24 characters, so the buffer suffices for the types
  // used here and the error code needs no check.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}
}  // namespace

void AppendJsonFloat(std::string& out, float value) {
  value = Finite(value);
  char buffer[64];
  // Formatting as a float keeps the text short: 0.1f gives 0.1, while its exact double value would
  // give 0.10000000149011612.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // Readers take the number as a double and then narrow it; for a very few floats (such as
  // 7.038531e-26) the shortest float text then lands on a neighbour. Those get the shortest
  // text of the float's exact double value instead, which always comes back exactly.
  double parsed = 0.0;
  std::from_chars(buffer, result.ptr, parsed);
  if (static_cast<float>(parsed) != value) {
    result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value));
  }
  out.append(buffer, result.ptr);
}

RecordJsonWriter::RecordJsonWriter() : out_("{"), first_{true} {}

std::string RecordJsonWriter::Finish() {
  // Closes only the root, so open structs and arrays must be ended first. out_ itself stays
  // unclosed.
  return out_ + "}";
}

void RecordJsonWriter::Key(const char* name) {
  // Fields a = 1 and b = 2 give {"a":1,"b":2}: the first finds the flag true and clears it, the
  // second adds the comma. Array elements have no name and get the comma alone.
  if (!first_.back()) out_ += ',';
  first_.back() = false;
  if (name) {
    AppendJsonString(out_, name);
    out_ += ':';
  }
}

void RecordJsonWriter::Field(const char* name, bool& v) {
  Key(name);
  out_ += v ? "true" : "false";
}

void RecordJsonWriter::Field(const char* name, int& v) {
  Key(name);
  AppendNumber(out_, v);
}

void RecordJsonWriter::Field(const char* name, unsigned& v) {
  Key(name);
  AppendNumber(out_, v);
}

void RecordJsonWriter::Field(const char* name, float& v) {
  Key(name);
  AppendJsonFloat(out_, v);
}

void RecordJsonWriter::Field(const char* name, double& v) {
  Key(name);
  AppendNumber(out_, Finite(v));
}

void RecordJsonWriter::Field(const char* name, std::string& v) {
  Key(name);
  AppendJsonString(out_, v);
}

// Handles its own commas and needs no flag in first_, as the object is opened and closed here. A
// Vec2 (1, 2) named p gives "p":{"x":1,"y":2}.
void RecordJsonWriter::Floats(const char* name, const char* const* keys, const float* values,
                              int count) {
  Key(name);
  out_ += '{';
  for (int i = 0; i < count; ++i) {
    if (i > 0) out_ += ',';
    AppendJsonString(out_, keys[i]);
    out_ += ':';
    AppendJsonFloat(out_, values[i]);
  }
  out_ += '}';
}

namespace {
// The order must follow the values arrays below, and the names must match those RecordJsonReader
// looks up.
constexpr const char* kXyzw[] = {"x", "y", "z", "w"};
constexpr const char* kRgba[] = {"r", "g", "b", "a"};
}  // namespace

void RecordJsonWriter::Field(const char* name, engine::Vec2& v) {
  const float values[] = {v.x, v.y};
  Floats(name, kXyzw, values, 2);
}

void RecordJsonWriter::Field(const char* name, engine::Vec3& v) {
  const float values[] = {v.x, v.y, v.z};
  Floats(name, kXyzw, values, 3);
}

void RecordJsonWriter::Field(const char* name, engine::Vec4& v) {
  const float values[] = {v.x, v.y, v.z, v.w};
  Floats(name, kXyzw, values, 4);
}

void RecordJsonWriter::Field(const char* name, engine::Quat& v) {
  const float values[] = {v.x, v.y, v.z, v.w};
  Floats(name, kXyzw, values, 4);
}

void RecordJsonWriter::Field(const char* name, engine::Color& v) {
  const float values[] = {v.r, v.g, v.b, v.a};
  Floats(name, kRgba, values, 4);
}

void RecordJsonWriter::Field(const char* name, engine::RefSlot&) {
  Key(name);
  // Writing null instead of skipping keeps later elements of a list of references at their index.
  out_ += "null";
}

bool RecordJsonWriter::BeginStruct(const char* name) {
  // Key must run before the push, because it uses and clears the flag of the enclosing level.
  Key(name);
  out_ += '{';
  first_.push_back(true);
  return true;
}

void RecordJsonWriter::EndStruct() {
  out_ += '}';
  first_.pop_back();
}

bool RecordJsonWriter::BeginArray(const char* name, engine::ArrayAccess&) {
  Key(name);
  out_ += '[';
  first_.push_back(true);
  return true;
}

void RecordJsonWriter::EndArray() {
  out_ += ']';
  first_.pop_back();
}

}  // namespace Tavi
