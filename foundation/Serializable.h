#pragma once

#include <memory>

#include "foundation/File.h"
#include "foundation/FileDelegate.h"
#include "foundation/RecordJsonReader.h"
#include "foundation/RecordJsonWriter.h"
#include "foundation/SerializableBase.h"
#include "platform/core/Ref.h"

namespace Tavi {

/// Base of every persisted record class T (T lists its fields with Reflect, has a parameterless
/// constructor giving the defaults, and names itself in a static fullTypeName, e.g.
/// "PlayerMatchManager+Data"). The one record lives in memory from its first use; its owner
/// changes it in place.
template <class T>
class Serializable : public SerializableBase {
 public:
  /// The record, opened from its file on first use (once per run; a new world, as tests make,
  /// opens it again).
  static T& instance() {
    if (!_instance || !owner_) {
      _instance = File::Open<T>("");
      owner_ = FileDelegate::instance();
    }
    return *_instance;
  }
  /// Writes the record to its file now (opening it first if needed).
  static bool Save() { return File::Save(instance()); }

  std::string ToJson() const override {
    // The field visitor takes fields by reference; writing reads them only.
    return RecordJsonWriter::Write(const_cast<T&>(static_cast<const T&>(*this)));
  }

  void ReadJson(const std::string& json) override {
    T fresh;
    RecordJsonReader::Read(json, fresh);
    std::string keep = path();
    self() = std::move(fresh);
    set_path(std::move(keep));
  }

 private:
  T& self() { return static_cast<T&>(*this); }
  static inline std::shared_ptr<T> _instance;
  /// The file relay of the world that opened the record: the record belongs to that run.
  static inline engine::Ref<FileDelegate> owner_;
};

}  // namespace Tavi
