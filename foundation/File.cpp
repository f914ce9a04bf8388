#include "foundation/File.h"

#include <cstdio>
#include <filesystem>

#include "foundation/Cryptography.h"
#include "foundation/Device.h"
#include "foundation/FileDelegate.h"
#include "foundation/RecordJsonReader.h"
#include "foundation/RecordTypes.h"
#include "foundation/String.h"
#include "foundation/StringContainer.h"
#include "platform/core/Log.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/DataDirectory.h"

namespace Tavi {

namespace fs = std::filesystem;
using engine::Log;

namespace {

constexpr const char* kQuitEvent = "OnApplicationQuit";
constexpr const char* kPauseEvent = "OnApplicationPause";

/// The largest save file read: the biggest record the game writes (a full match) is a few
/// kilobytes; anything near this cap is not a save of ours and is never read into memory.
constexpr size_t kMaxSaveFileBytes = 1 << 20;

/// Reads the file at path into record, checking every field against the record's definition;
/// false with the problem for a damaged file (the record then keeps what it held).
bool LoadRecord(SerializableBase& record, const std::string& path, std::string& problem) {
  std::string bytes;
  if (!engine::ReadRegularFile(path, kMaxSaveFileBytes, bytes, problem)) return false;
  std::string json;
  if (!File::Decode(bytes, json, problem)) return false;
  try {
    record.ReadJson(json);
  } catch (const RecordFormatError& e) {
    problem = e.what();
    return false;
  }
  return true;
}

/// Whether anything (a file, a folder, a link even to nothing) is at path.
bool SomethingAt(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

/// Moves the damaged entry at path aside to path + ".damaged", replacing an older one, so that
/// nothing the player had is lost; false (with the reason) if it could not be moved.
bool KeepDamaged(const std::string& path, std::string& error) {
  const std::string kept = path + ".damaged";
  std::error_code ec;
  if (SomethingAt(kept)) fs::remove_all(kept, ec);
  fs::rename(path, kept, ec);
  if (ec) error = ec.message();
  return !ec;
}

/// Removes the temporary files ".<name>.XXXXXX" that a save of this file interrupted by a crash
/// or a power cut left beside it.
void RemoveTemporaries(const std::string& path) {
  const fs::path file(path);
  std::string prefix = ".";
  prefix += file.filename().string();
  prefix += '.';
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) continue;
    std::error_code removeError;
    fs::remove(entry.path(), removeError);
  }
}

/// Reports a damaged file that was replaced by the defaults: in the library's log when its
/// settings and the log level let it through, else once on standard error, so the player's
/// loss is never silent.
void ReportDamaged(const Device& device, const std::string& path, const std::string& problem,
                   bool kept) {
  const std::string where =
      kept ? "; kept as " + fs::path(path + ".damaged").filename().string() : "; it is lost";
  if (device.Logs(LogType::Error) && Log::GetLevel() <= Log::Level::Error) {
    Log::Error("Can't deserialize, file format not found.\nAttemping create another file. \n" +
               path + ": " + problem + where);
    return;
  }
  std::fprintf(stderr, "hatrush: the save file %s is damaged (%s)%s; starting from defaults\n",
               path.c_str(), problem.c_str(), where.c_str());
}

}  // namespace

std::string File::TypeNameOf(std::string_view fileName) {
  if (!fileName.starts_with("(")) return "";
  const size_t close = fileName.find(')');
  return close == std::string_view::npos ? "" : std::string(fileName.substr(1, close - 1));
}

namespace {

void LogSaved(const char* event, const std::string& path) {
  const Device* device = Device::instance();
  if (device && device->Logs(LogType::Info)) {
    Log::Info(String::format("File saved, event {0}\n{1}", event, path));
  }
}

/// Registers the automatic saves of a record opened for the first time under its path.
void Register(const std::shared_ptr<SerializableBase>& record, const Device& device) {
  FileDelegate* relay = FileDelegate::instance();
  for (const auto& opened : relay->openedFiles) {
    if (opened.path == record->path()) return;
  }
  relay->openedFiles.push_back({record->path(), record->ToJson()});
  // The handlers hold the record itself: whatever its owner changed is what gets written.
  relay->onQuit.Add([record] {
    LogSaved(kQuitEvent, record->path());
    File::Save(*record);
  });
  if (device.saveEvent == SaveEvent::OnPause) {
    relay->onPause.Add([record](bool paused) {
      if (!paused) return;
      LogSaved(kPauseEvent, record->path());
      File::Save(*record);
    });
  }
}

}  // namespace

std::string File::FileName(std::string_view fullTypeName, std::string_view fileName) {
  std::string name = "(";
  name += fullTypeName;
  name += ")";
  name += fileName;
  name += Device::Require().fileType;
  return name;
}

std::string File::Encode(const std::string& json) {
  if (!Device::Require().encrypt) return json;
  return StringContainer::Write(Cryptography::Encrypt(json));
}

bool File::Decode(const std::string& bytes, std::string& json, std::string& problem) {
  if (Device::Require().encrypt) {
    std::string cipherText;
    if (!StringContainer::Read(bytes, cipherText, problem)) return false;
    return Cryptography::Decrypt(cipherText, json, &problem);
  }
  // A byte-order mark is not part of the text.
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  json = std::string_view(bytes).starts_with(kBom) ? bytes.substr(kBom.size()) : bytes;
  return true;
}

bool File::Inspect(const std::string& path, std::string& json, std::string& problem) {
  std::string bytes;
  if (!engine::ReadRegularFile(path, kMaxSaveFileBytes, bytes, problem)) return false;
  std::string text;
  if (!Decode(bytes, text, problem)) return false;
  try {
    RecordJsonReader::Parse(text);
    // The same check the game makes when it opens the record.
    if (auto record = RecordTypes::Make(TypeNameOf(fs::path(path).filename().string()))) {
      record->ReadJson(text);
    }
  } catch (const RecordFormatError& e) {
    problem = e.what();
    return false;
  }
  json = std::move(text);
  return true;
}

bool File::Save(SerializableBase& record) {
  // A run that keeps its records in memory has nothing to write: the record is kept as asked.
  if (FileDelegate::KeepsInMemory()) return true;
  if (record.path().empty()) {
    Log::Error("Can't save a record that was never opened: it has no file");
    return false;
  }
  std::string error;
  if (!engine::WriteFileAtomically(record.path(), Encode(record.ToJson()), &error)) {
    Log::Error(String::format("Can't save {0}: {1}\nThe file keeps its last saved record.",
                              record.path(), error));
    return false;
  }
  return true;
}

void File::Delete(const std::string& path) {
  if (FileDelegate::KeepsInMemory()) return;
  std::error_code ec;
  fs::remove(path, ec);
  if (ec) Log::Error(String::format("Can't delete {0}: {1}", path, ec.message()));
}

void File::OpenRecord(const std::shared_ptr<SerializableBase>& record,
                      std::string_view fullTypeName, const std::string& fileName) {
  const Device& device = Device::Require();
  FileDelegate::Init();
  const bool inMemory = FileDelegate::instance()->memoryOnly;
  // A run that keeps its records in memory does not even create the data directory.
  const std::string name = FileName(fullTypeName, fileName);
  const std::string path =
      (inMemory ? engine::DataDirectory::Location() / name : Device::filePath(name)).string();
  record->set_path(path);
  // A run that keeps its records in memory leaves the player's files exactly as they were.
  if (!inMemory) RemoveTemporaries(path);
  if (!SomethingAt(path)) {
    Save(*record);
  } else {
    std::string problem;
    if (!LoadRecord(*record, path, problem)) {
      if (inMemory) {
        if (device.Logs(LogType::Error)) {
          Log::Error("Can't deserialize, file format not found.\nUsing the defaults for this run; "
                     "the file is left as it is. \n" +
                     path + ": " + problem);
        }
      } else {
        std::string error;
        const bool kept = KeepDamaged(path, error);
        if (!kept) {
          Log::Error(String::format("Can't keep the damaged {0}: {1}", path, error));
          Delete(path);
        }
        ReportDamaged(device, path, problem, kept);
        Save(*record);  // the record still holds its defaults
      }
    }
  }
  Register(record, device);
  if (device.Logs(LogType::Info)) Log::Info("File Openned.\n" + path);
}

}  // namespace Tavi
