#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

/// What the hatrush command line asks for.
struct Options {
  std::string command = "play";  // "play", "records" or "author"
  bool headless = false;
  std::string scene;           // empty: the boot scene (first of the build order)
  std::optional<long> frames;  // stop after this many frames
  unsigned seed = 1;
  std::string dataDir;    // empty: the per-user data directory
  std::string assetsDir;  // empty: the assets next to the program or in the source tree
  /// Warnings and errors by default: what a player needs, not the engine's chatter.
  std::string logLevel = "warning";
  std::string screenshot;
  /// Practice mode: a fresh match of this many bots plays the scene's level (-1: off).
  int bots = -1;
  /// A pilot steers the player's contestant along the level's way network.
  bool autoplay = false;
  /// The pilot plays this many whole matches from the home screen, then a table per level is
  /// printed (implies autoplay).
  std::optional<int> matches;
  bool help = false;
};

/// Parses argv. On a bad argument, returns nothing and sets error to one line for the user.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

/// The text of --help.
std::string Usage();

}  // namespace app
