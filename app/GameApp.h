#pragma once

#include <string>
#include <vector>

namespace app {

/// Runs the hatrush program with its arguments (without the program name) and returns the exit
/// status: 0 done, 2 bad command line or unknown scene, 3 bad game content, 4 no display for a
/// windowed run (--screenshot may draw off screen), no window could be opened or the screenshot
/// could not be written.
int RunGame(const std::vector<std::string>& args);

}  // namespace app
