#pragma once

#include <memory>

#include "foundation/File.h"
#include "foundation/FileDelegate.h"
#include "foundation/RecordJsonReader.h"
#include "foundation/RecordJsonWriter.h"
#include "foundation/RecordTypes.h"
#include "foundation/SerializableBase.h"
#include "platform/core/Ref.h"

namespace Tavi {

/// Base of every persisted record class T (T lists its fields with Reflect, has a parameterless
/// constructor giving the defaults, and names itself in a static fullTypeName, e.g.
/// "PlayerMatchManager+Data"). The one record lives in memory from its first use; its owner
/// changes it in place.
///
/// A record may also say which values it cannot be used with, beyond their types, in
///   std::string Problem() const;   // why the record would break the game, or ""
/// A file whose record has a problem is damaged, like one that does not parse.
template <class T>
class Serializable : public SerializableBase {
 public:
  Serializable() { (void)registered_; }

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
    if constexpr (requires(const T& t) { t.Problem(); }) {
      const std::string problem = fresh.Problem();
      if (!problem.empty()) throw RecordFormatError(problem);
    }
    std::string keep = path();
    self() = std::move(fresh);
    set_path(std::move(keep));
  }

 private:
  T& self() { return static_cast<T&>(*this); }
  static inline std::shared_ptr<T> _instance;
  /// Makes the class known to RecordTypes (instantiated by the constructor above).
  static inline const bool registered_ =
      RecordTypes::Add(T::fullTypeName, [] { return std::make_unique<T>(); });
  /// The file relay of the world that opened the record: the record belongs to that run.
  static inline engine::Ref<FileDelegate> owner_;
};

}  // namespace Tavi
