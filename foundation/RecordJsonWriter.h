#pragma once

#include <string>
#include <vector>

#include "platform/data/Reflect.h"

namespace Tavi {

/// Writes a record's reflected fields as compact JSON: one member per field, named as the field
/// and in declaration order, no white space. Integers and booleans as JSON literals; floats in
/// the shortest decimal form that reads back to the same float (AppendJsonFloat), NaN as 0 and
/// infinities as +-3.4028235e38; vectors, quaternions and colours as objects of their
/// components ("x", "y", "z", "w" / "r", "g", "b", "a"); nested records as objects; lists as
/// arrays; references to engine objects as null (they do not outlive the run).
class RecordJsonWriter final : public engine::FieldVisitor {
 public:
  RecordJsonWriter();

  /// The compact JSON text of record.
  template <class T>
  static std::string Write(T& record) {
    RecordJsonWriter writer;
    engine::VisitFields(record, writer);
    return writer.Finish();
  }

  /// The text written so far, closed.
  std::string Finish();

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
  void BeginElement(size_t) override {}
  void EndElement() override {}
  void EndArray() override;

 private:
  /// Starts a member (or array element when name is null): the separator and the key.
  void Key(const char* name);
  void Floats(const char* name, const char* const* keys, const float* values, int count);
  std::string out_;
  std::vector<bool> first_;
};

/// Appends text as a JSON string (quotes, escapes for '"', '\\' and control characters; other
/// bytes, UTF-8 included, as they are).
void AppendJsonString(std::string& out, std::string_view text);
/// Appends the shortest decimal form of value that reads back to the same float, also when the
/// reader goes through a double.
void AppendJsonFloat(std::string& out, float value);

}  // namespace Tavi
