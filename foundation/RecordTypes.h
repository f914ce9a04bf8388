#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/SerializableBase.h"

namespace Tavi {

/// Every record class of the program by its full type name, so that a save file can be checked
/// by the record it holds without opening it: each Serializable<T> adds itself.
class RecordTypes {
 public:
  using Factory = std::function<std::unique_ptr<SerializableBase>()>;

  /// Adds the record class named fullTypeName; returns true (for a static initialiser).
  static bool Add(std::string_view fullTypeName, Factory make);
  /// A fresh record (its defaults) of the class named fullTypeName, or null if none is known.
  static std::unique_ptr<SerializableBase> Make(std::string_view fullTypeName);
};

}  // namespace Tavi
