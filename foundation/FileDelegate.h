#pragma once

#include <string>
#include <vector>

#include "foundation/Event.h"
#include "foundation/Scripton.h"

namespace Tavi {

/// Relays the application's pause and quit notifications to the opened save records and keeps
/// the list of records opened. Created on first use, kept through scene loads.
class FileDelegate : public Scripton<FileDelegate> {
 public:
  /// One opened record: its file and its JSON as it stood when the file was opened (kept for
  /// inspection; nothing reads it back).
  struct Data {
    std::string path;
    std::string jsonData;
  };

  /// Raised with true when the application goes to the background, false when it returns.
  Event<bool> onPause;
  /// Raised once when the application quits.
  Event<> onQuit;
  /// The records opened, in the order they were opened.
  std::vector<Data> openedFiles;
  /// This run keeps its records in memory only: they are read from their files as usual, but
  /// nothing is ever written to or deleted from the data directory (a practice run, which must
  /// leave the player's coins, hats and match as they were).
  bool memoryOnly = false;

  /// Whether the current run keeps its records in memory only (false outside a run).
  static bool KeepsInMemory();

  const char* TypeName() const override { return "FileDelegate"; }
  void OnApplicationPause(bool paused) override { onPause.Invoke(paused); }
  void OnApplicationQuit() override { onQuit.Invoke(); }
};

inline bool FileDelegate::KeepsInMemory() {
  return engine::World::TryCurrent() && instance()->memoryOnly;
}

}  // namespace Tavi
