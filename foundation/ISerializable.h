#pragma once

#include <string>

namespace Tavi {

/// A persisted record: it knows the file it was read from and is written to.
class ISerializable {
 public:
  virtual ~ISerializable() = default;
  /// Absolute path of the record's file; never written into the file itself.
  virtual const std::string& path() const = 0;
  virtual void set_path(std::string path) = 0;
};

}  // namespace Tavi
