#pragma once

#include <functional>
#include <string>

namespace Tavi::SceneManagement {

/// Scene loads that run an action first (saving, a last analytics event).
class SceneManager {
 public:
  using Action = std::function<void()>;
  /// Runs action (if any), then asks the platform to load the scene by name.
  static void LoadScene(const std::string& name, const Action& action = nullptr);
  /// The same by build index.
  static void LoadScene(int buildIndex, const Action& action = nullptr);
};

}  // namespace Tavi::SceneManagement
