#pragma once

#include <functional>
#include <string>
#include <typeindex>

#include "platform/core/Object.h"

namespace engine {

/// Loaders of file assets (pictures, sounds, fonts) by the type a Ref field holds. A field such
/// as Ref<AudioClip> reads {"asset": "sounds/click.wav"} from scene, prefab and config data; the
/// module that owns the type registers how to load it (once, from a static initialiser) and
/// keeps the loaded asset for the life of the world.
class AssetLoaders {
 public:
  /// Returns the asset named by path (relative to the assets directory) in the current world.
  /// Throws ContentError naming file and jsonPath when the asset cannot be used.
  using Loader = std::function<Object*(const std::string& path, const std::string& file,
                                       const std::string& jsonPath)>;

  /// Registers the loader of type; the first registration of a type wins (false for later ones).
  static bool Add(std::type_index type, Loader loader);
  /// The loader of type, or null if no module loads that type from files.
  static const Loader* Find(std::type_index type);
};

}  // namespace engine
