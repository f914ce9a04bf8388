#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace engine {

class SpawnPool;

/// The world's spawn pools by name. Pools register themselves when they wake and leave when
/// they are destroyed (with their scene); callbacks can wait for a pool of a given name.
class PoolRegistry : public EngineSystem {
 public:
  using CreatedCallback = std::function<void(SpawnPool&)>;

  /// The current world's registry, created on first use.
  static PoolRegistry& Get();

  /// The pool registered under name, or null.
  SpawnPool* Find(std::string_view name) const;
  bool Contains(std::string_view name) const { return Find(name) != nullptr; }
  /// Runs callback each time a pool called name is created (now too, if one exists already
  /// and runNowIfPresent). Returns an id for RemoveOnCreated.
  int AddOnCreated(std::string name, CreatedCallback callback, bool runNowIfPresent = false);
  void RemoveOnCreated(int id);

  /// Called by SpawnPool: false (and an error) if the name is taken.
  bool Register(SpawnPool* pool, const std::string& name);
  void Unregister(SpawnPool* pool);

 private:
  struct Entry {
    std::string name;
    SpawnPool* pool = nullptr;
  };
  struct Callback {
    int id = 0;
    std::string name;
    CreatedCallback run;
  };
  std::vector<Entry> pools_;
  std::vector<Callback> callbacks_;
  int nextId_ = 1;
};

}  // namespace engine
