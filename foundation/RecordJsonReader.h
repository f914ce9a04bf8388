#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/data/Reflect.h"

namespace Tavi {

/// A save file's JSON that cannot be read as its record: malformed text, or a member of the
/// wrong kind. The message names the JSON path and what was expected.
class RecordFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Reads a record's reflected fields from the JSON that RecordJsonWriter writes. A missing member
/// keeps the value the record already has (its constructor's default); a member the record does
/// not have is ignored; a member of the wrong kind is a RecordFormatError.
class RecordJsonReader final : public engine::FieldVisitor {
 public:
  explicit RecordJsonReader(const nlohmann::json& object);

  /// Parses text and reads it into record; throws RecordFormatError (record then partly read).
  template <class T>
  static void Read(const std::string& text, T& record) {
    const nlohmann::json j = Parse(text);
    RecordJsonReader reader(j);
    engine::VisitFields(record, reader);
  }
  /// The JSON object in text; throws RecordFormatError for malformed text (a NUL byte, a number
  /// beyond a double, nesting too deep included) or a non-object.
  static nlohmann::json Parse(const std::string& text);

  void Field(const char* name, bool& v) override;
  void Field(const char* name, int& v) override;
  void Field(const char* name, unsigned& v) override;
  void Field(const char* name, float& v) override;
  void Field(const char* name, double& v) override;
  void Field(const char* name, std::string& v) override;
  void Field(const char* name, engine::Vec2& v) override;
  void Field(const char* name, engine::Vec3& v) override;
  void Field(const char* name, engine::Vec4& v) override;
  void Field(const char* name, engine::Quat& v) override;
  void Field(const char* name, engine::Color& v) override;
  void Field(const char* name, engine::RefSlot& ref) override;
  bool BeginStruct(const char* name) override;
  void EndStruct() override;
  bool BeginArray(const char* name, engine::ArrayAccess& array) override;
  void BeginElement(size_t index) override;
  void EndElement() override;
  void EndArray() override;

 private:
  struct Frame {
    const nlohmann::json* node;
    std::string path;
  };
  /// The member for name (the current element when name is null), or null if absent.
  const nlohmann::json* Member(const char* name, std::string& path) const;
  /// Reads the named number members of an object into values; absent members keep theirs.
  void Floats(const char* name, const char* const* keys, float* values, int count);
  /// A number that fits a float; anything else is a RecordFormatError at path.
  static float FloatOf(const nlohmann::json& j, const std::string& path);
  [[noreturn]] static void Fail(const std::string& path, const std::string& problem);

  std::vector<Frame> frames_;
};

}  // namespace Tavi
