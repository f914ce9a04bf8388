#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "foundation/SerializableBase.h"

namespace Tavi {

/// Save files: one file per record in the data directory, named "(" + the record's full type
/// name + ")" + the file name given + Device.fileType; compact JSON, or with Device.encrypt its
/// cipher text in the one-string container. All of it runs on the calling (main) thread.
class File {
 public:
  /// Loads the record of type T from its file, or makes the defaults and writes them at once
  /// (also in place of a damaged or foreign file, which is reported and kept beside the save as
  /// <name>.damaged); removes temporaries that interrupted saves left; registers the
  /// automatic saves on quit (and pause, if the settings say so) the first time a file is opened.
  template <class T>
  static std::shared_ptr<T> Open(const std::string& fileName) {
    auto record = std::make_shared<T>();
    OpenRecord(record, T::fullTypeName, fileName);
    return record;
  }
  /// Writes record to its path atomically: the file then holds either the old or the new record.
  /// A failed write is logged as an error and leaves the old file and the record in memory as
  /// they were; returns whether the file was written.
  static bool Save(SerializableBase& record);
  /// Deletes the file at path (nothing if there is none).
  static void Delete(const std::string& path);

  /// "(" + fullTypeName + ")" + fileName + Device.fileType.
  static std::string FileName(std::string_view fullTypeName, std::string_view fileName);
  /// The bytes of a save file holding json under the current settings.
  static std::string Encode(const std::string& json);
  /// The JSON text held by the bytes of a save file under the current settings; false with the
  /// problem for a file that cannot be decoded. Changes nothing.
  static bool Decode(const std::string& bytes, std::string& json, std::string& problem);
  /// Reads and decodes the save file at path and checks its record as opening it would (every
  /// field against the definition of the record class its name gives, when that class is
  /// known; a JSON object otherwise), without changing anything; false with the problem for a
  /// damaged or foreign file.
  static bool Inspect(const std::string& path, std::string& json, std::string& problem);

  /// The record class a save file's name gives: "(GameData)Slot2.ea" -> "GameData"; "" for
  /// a name that is not a save file's.
  static std::string TypeNameOf(std::string_view fileName);

  /// The untyped work of Open.
  static void OpenRecord(const std::shared_ptr<SerializableBase>& record,
                         std::string_view fullTypeName, const std::string& fileName);
};

}  // namespace Tavi
