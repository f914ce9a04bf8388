#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "foundation/ScriptableSingleton.h"

namespace Tavi {

/// Which save-file library messages are logged (a bit set).
enum class LogType : int { None = 0, Info = 1, Error = 2 };

/// When opened records are saved besides application quit.
enum class SaveEvent : int { OnQuit = 0, OnPause = 1 };

/// The save-file settings asset (assets/resources/Device.json). The three key texts are product
/// constants: files written under other values cannot be read and are replaced by defaults, so
/// they must never change once files exist.
class Device : public ScriptableSingleton<Device> {
 public:
  LogType logType = LogType::None;
  SaveEvent saveEvent = SaveEvent::OnQuit;
  /// Held in the settings; no file path is built from it.
  std::string fileDirectory = "/Tavi/File/Files";
  /// Suffix of every save file's name.
  std::string fileType = ".ea";
  /// Password of the key derivation: 20 characters, set in the asset.
  std::string passwordHash;
  /// Salt of the key derivation: 18 characters, set in the asset.
  std::string saltKey;
  /// Initialisation vector of the cipher: 16 characters, set in the asset.
  std::string viKey;
  /// Write and read save files encrypted.
  bool encrypt = false;

  template <class V>
  void Reflect(V& v) {
    v("logType", logType);
    v("saveEvent", saveEvent);
    v("fileDirectory", fileDirectory);
    v("fileType", fileType);
    v("passwordHash", passwordHash);
    v("saltKey", saltKey);
    v("viKey", viKey);
    v("encrypt", encrypt);
  }

  /// The persistent data directory joined with fileName (no subdirectory).
  static std::filesystem::path filePath(const std::string& fileName);
  /// The persistent data directory itself; directory is not used.
  static std::filesystem::path path(const std::string& directory = "");

  /// Whether text has the length of each key text (20, 18 and 16 characters).
  bool PasswordHashVal(std::string_view text) const { return text.size() == 20; }
  bool SaltKeyVal(std::string_view text) const { return text.size() == 18; }
  bool VIKeyVal(std::string_view text) const { return text.size() == 16; }

  /// Whether messages of this kind are logged.
  bool Logs(LogType kind) const {
    return (static_cast<int>(logType) & static_cast<int>(kind)) != 0;
  }

  /// The loaded settings, checked once: a missing asset, or key texts of the wrong length, is a
  /// ContentError naming resources/Device.json.
  static Device& Require();

 private:
  bool checked_ = false;
};

}  // namespace Tavi
