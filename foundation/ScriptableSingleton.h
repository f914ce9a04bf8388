#pragma once

#include <string>

#include "foundation/String.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/data/Reflect.h"
#include "platform/data/Resources.h"
#include "platform/data/DataAsset.h"

namespace Tavi {

/// The non-generic base of the single-instance data assets.
class ScriptableSingletonBase : public engine::DataAsset {
 public:
  /// One-time set-up of the asset, run by Init.
  virtual void OnInitialized() = 0;
};

/// Base of a single-instance data asset, loaded on first use from
/// assets/resources/<simple class name>.json and kept for the life of the world (the run).
template <class T>
class ScriptableSingleton : public ScriptableSingletonBase {
 public:
  static constexpr const char* pattern = "----------";

  /// The simple class name, e.g. "GameConfig".
  static std::string resourceName() { return engine::ReadableTypeName(typeid(T)); }

  /// The asset, loaded on first read; null if the resources have no such asset (the next read
  /// tries again). Bad content in the asset is a ContentError.
  static T* instance() {
    if (!_instance) _instance = engine::Resources::Load<T>(resourceName());
    return _instance.get();
  }

  /// True once Init has run on the asset now loaded.
  static bool IsInitialized() { return static_cast<bool>(initialized_); }

  /// Runs OnInitialized of the asset once; a missing asset cannot be initialised.
  static void Init() {
    if (IsInitialized()) return;
    T* asset = instance();
    if (!asset) return;
    initialized_ = asset;  // marked first, so an Init from inside OnInitialized does nothing
    asset->OnInitialized();
  }

  /// "----------" + the asset's own name + "----------".
  std::string Nickname() const { return std::string(pattern) + name() + pattern; }

  /// Logs "{Nickname} Initialized" in blue. Overrides call this and add their own set-up.
  void OnInitialized() override {
    engine::Log::Info(String::color(String::format("{0} Initialized", Nickname()),
                                    engine::Color{0.0f, 0.0f, 1.0f, 1.0f}));
  }

 private:
  static inline engine::Ref<T> _instance;
  static inline engine::Ref<T> initialized_;
};

}  // namespace Tavi
