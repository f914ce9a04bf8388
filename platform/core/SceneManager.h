#pragma once

#include <string>

namespace engine {

/// The loaded scene as game code sees it.
struct Scene {
  std::string name;
  int buildIndex = -1;
};

/// Scene loading for game code; loads take effect at the end of the current frame.
class SceneManager {
 public:
  /// Unknown names are logged and ignored.
  static void LoadScene(const std::string& name);
  /// By position in the build order (assets/scenes/build.json).
  static void LoadScene(int buildIndex);
  static Scene GetActiveScene();
  static int sceneCountInBuildSettings();
};

}  // namespace engine
