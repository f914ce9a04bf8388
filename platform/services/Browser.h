#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The platform's web browser. Only web addresses are opened: the address is handed to
/// xdg-open as one argument of a program started directly, never through a shell, so no
/// character of it can become a command.
class Browser {
 public:
  /// Starts a program from its argument list (argv[0] is looked up on PATH); true if it started.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

  /// Opens an http or https address in the user's browser (starts "xdg-open <url>"); any other
  /// address is refused with a warning. True if the opener was started.
  static bool OpenUrl(std::string_view url);
  /// An http:// or https:// address (scheme in any case) with a host, without spaces or
  /// control characters.
  static bool IsWebAddress(std::string_view url);

  /// Replaces the program starter (tests); ResetLauncher goes back to StartDetached.
  static void SetLauncher(Launcher launcher);
  static void ResetLauncher();
  /// Starts argv with posix_spawnp without a shell and without waiting for it; a background
  /// thread collects its exit status so that it does not linger as a zombie.
  static bool StartDetached(const std::vector<std::string>& argv);
};

}  // namespace engine
