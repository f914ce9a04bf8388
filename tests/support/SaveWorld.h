#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/DataDirectory.h"
#include "tests/support/TempAssets.h"

namespace testing_support {

/// A headless run of the game over its real assets, whose data directory is a fresh temporary
/// one. Restart ends the run (as if the process were killed) and starts a new one on the same
/// files.
class SaveWorld {
 public:
  SaveWorld() {
    engine::DataDirectory::Set(data_.path());
    Start();
  }
  ~SaveWorld() {
    world_.reset();
    engine::DataDirectory::Reset();
    engine::SetAtomicWriteFailureAfter(-1);
  }
  SaveWorld(const SaveWorld&) = delete;
  SaveWorld& operator=(const SaveWorld&) = delete;

  engine::World& world() { return *world_; }
  const std::filesystem::path& dataDir() const { return data_.path(); }

  void Restart() {
    world_.reset();
    Start();
  }

  std::filesystem::path PathOf(const std::string& fileName) const {
    return data_.path() / fileName;
  }
  bool Exists(const std::string& fileName) const {
    return std::filesystem::exists(PathOf(fileName));
  }
  std::string Read(const std::string& fileName) const {
    std::ifstream in(PathOf(fileName), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Write(const std::string& fileName, const std::string& bytes) const {
    std::ofstream(PathOf(fileName), std::ios::binary) << bytes;
  }
  /// Every file name in the data directory, sorted (temporary files included).
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(data_.path())) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  void Start() {
    engine::World::Settings s;
    s.assetsDir = std::filesystem::path(HATRUSH_SOURCE_DIR) / "assets";
    world_ = std::make_unique<engine::World>(s);
  }
  TempDir data_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace testing_support
