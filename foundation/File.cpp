#include "foundation/File.h"

#include <filesystem>

#include "foundation/Cryptography.h"
#include "foundation/Device.h"
#include "foundation/FileDelegate.h"
#include "foundation/RecordJsonReader.h"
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

/// Reads the record from the file at path; false with the problem for a damaged file.
bool LoadRecord(SerializableBase& record, const std::string& path, std::string& problem) {
  std::string bytes;
  if (!engine::ReadWholeFile(path, bytes)) {
    problem = "cannot read the file";
    return false;
  }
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
  if (!engine::ReadWholeFile(path, bytes)) {
    problem = "cannot read the file";
    return false;
  }
  std::string text;
  if (!Decode(bytes, text, problem)) return false;
  try {
    RecordJsonReader::Parse(text);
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
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    Save(*record);
  } else {
    std::string problem;
    if (!LoadRecord(*record, path, problem)) {
      if (device.Logs(LogType::Error)) {
        const char* next = inMemory
                               ? "Using the defaults for this run; the file is left as it is. \n"
                               : "Attemping create another file. \n";
        Log::Error(std::string("Can't deserialize, file format not found.\n") + next + problem);
      }
      Delete(path);
      Save(*record);  // the record still holds its defaults
    }
  }
  Register(record, device);
  if (device.Logs(LogType::Info)) Log::Info("File Openned.\n" + path);
}

}  // namespace Tavi
