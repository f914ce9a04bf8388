#pragma once

#include <string>

#include "foundation/ISerializable.h"

namespace Tavi {

/// The non-generic part of every persisted record: its path and its JSON form.
class SerializableBase : public ISerializable {
 public:
  const std::string& path() const override { return path_; }
  void set_path(std::string path) override { path_ = std::move(path); }

  /// The record's compact JSON (members in declaration order).
  virtual std::string ToJson() const = 0;
  /// Replaces the fields with those of json; members it lacks get the constructor's defaults.
  /// Throws RecordFormatError and then leaves the record as it was.
  virtual void ReadJson(const std::string& json) = 0;

 private:
  std::string path_;
};

}  // namespace Tavi
