/*
 * Turns the argument list into an Options value in one pass from left to right. A first word of
 * records or author selects the command, which decides what flags the loop accepts afterwards.
 * Flags with a value pull the next argument through a shared lambda that advances the loop's own
 * index. The first problem ends the parse with one line in error and no Options; RunGame prints
 * that line and returns 2 before anything is loaded.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace app {

namespace {
/// A start grid holds 32 contestants: the player and 31 bots.
constexpr long kMaxBots = 31;

// Succeeds only when the whole text is one number that fits a long. For "12x", from_chars stops at
// the x, so ptr differs from end. Empty text, a leading space or plus sign, or a number too large
// sets ec. A minus sign is accepted, so callers check the range themselves.
bool ParseNumber(const std::string& text, long& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}
}  // namespace

// The bot range, the defaults and the exit statuses are plain text here, not built from kMaxBots,
// Options or RunGame, so a change there has to be repeated here.
std::string Usage() {
  return "usage: hatrush [options]\n"
         "       hatrush records [--data-dir DIR] [--assets DIR]\n"
         "       hatrush author --scene NAME [--assets DIR]\n"
         "\n"
         "Plays Hatrush in a window, or headless for tests and simulated matches.\n"
         "\n"
         "commands:\n"
         "  records             print every save file of the data directory, one a line:\n"
         "                      its file name and its record as JSON, or 'damaged:' and why\n"
         "                      it cannot be read; changes nothing\n"
         "  author              run a level's authoring tools (the start grid's positions, the\n"
         "                      way path's item order, the spawner's grid) and write what\n"
         "                      they make into the scene's file\n"
         "\n"
         "options:\n"
         "  --headless          run without window or sound, on a virtual clock\n"
         "  --scene NAME        start in this scene instead of the boot scene\n"
         "  --frames N          stop after N frames\n"
         "  --seed N            seed of the random generator (default 1); a headless run\n"
         "                      with the same seed repeats exactly\n"
         "  --data-dir DIR      where save files live (default $XDG_DATA_HOME/hatrush)\n"
         "  --assets DIR        the game's assets directory\n"
         "  --screenshot FILE   (windowed) write the last frame as a PNG picture\n"
         "  --bots N            practice: a fresh match of N bots (0 to 31) plays the scene's\n"
         "                      level once; a headless run ends when the level is decided\n"
         "                      (refused for a scene where no bots can come)\n"
         "  --autoplay          a pilot plays for you: from the boot scene it plays a whole\n"
         "                      match, tapping the screens' buttons, and prints one line per\n"
         "                      level and one when the match ends; in a level scene it steers\n"
         "                      your contestant along the course\n"
         "  --matches N         the pilot plays N matches in a row from the home screen, then\n"
         "                      prints a table per level (implies --autoplay)\n"
         "  --log-level LEVEL   info, warning, error or off (default warning: errors and\n"
         "                      warnings; the outcome of a level always goes to stdout)\n"
         "  --help              show this text\n"
         "\n"
         "exit status: 0 done, 1 the pilot got stuck (headless), 2 bad command line or\n"
         "             unknown scene, 3 bad game content, 4 no display (without --headless\n"
         "             or --screenshot), no window could be opened or the screenshot not\n"
         "             written\n";
}

std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  Options o;
  size_t i = 0;
  // Only the first argument can name a command. Starting at 1 keeps the loop from rejecting that
  // word as an unknown argument.
  if (!args.empty() && (args[0] == "records" || args[0] == "author")) {
    o.command = args[0];
    i = 1;
  }
  auto value = [&](const std::string& flag, std::string& out) {
    if (i + 1 >= args.size()) {
      error = flag + " needs a value";
      return false;
    }
    // Stepping i here makes the loop's own ++i land past the value: for --seed 7 at positions 0
    // and 1, i becomes 1, then 2. The value is taken whatever it looks like, so -5 reaches the
    // range checks.
    out = args[++i];
    return true;
  };
  // Flags that not every command takes are tested together with the command, so records --headless
  // falls to the last branch as an unknown argument. When a flag with a value is repeated, the
  // later value wins.
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless" && o.command == "play") {
      o.headless = true;
    } else if (a == "--scene" && o.command != "records") {
      if (!value(a, o.scene)) return std::nullopt;
    } else if (a == "--frames" && o.command == "play") {
      long n = 0;
      if (!value(a, v)) return std::nullopt;
      if (!ParseNumber(v, n) || n < 0) {
        error = "--frames expects a whole number of frames, not '" + v + "'";
        return std::nullopt;
      }
      o.frames = n;
    } else if (a == "--seed" && o.command == "play") {
      long n = 0;
      if (!value(a, v)) return std::nullopt;
      // The range has to be checked before the cast to unsigned, which would turn 4294967296 into
      // 0.
      if (!ParseNumber(v, n) || n < 0 || n > 4294967295L) {
        error = "--seed expects a whole number from 0 to 4294967295, not '" + v + "'";
        return std::nullopt;
      }
      o.seed = static_cast<unsigned>(n);
    } else if (a == "--bots" && o.command == "play") {
      long n = 0;
      if (!value(a, v)) return std::nullopt;
      if (!ParseNumber(v, n) || n < 0 || n > kMaxBots) {
        error = "--bots expects a whole number of bots from 0 to " + std::to_string(kMaxBots) +
                ", not '" + v + "'";
        return std::nullopt;
      }
      // 0 is a valid request and differs from the default of -1: Play turns practice on for bots
      // >= 0.
      o.bots = static_cast<int>(n);
    } else if (a == "--autoplay" && o.command == "play") {
      o.autoplay = true;
    } else if (a == "--matches" && o.command == "play") {
      long n = 0;
      if (!value(a, v)) return std::nullopt;
      if (!ParseNumber(v, n) || n < 1 || n > 100000) {
        error = "--matches expects a whole number of matches from 1 to 100000, not '" + v + "'";
        return std::nullopt;
      }
      o.matches = static_cast<int>(n);
      o.autoplay = true;
    } else if (a == "--data-dir" && o.command != "author") {
      if (!value(a, o.dataDir)) return std::nullopt;
      // An empty text would put the saves in whatever directory the game was started from.
      if (o.dataDir.empty()) {
        error = "--data-dir expects a directory, not an empty text";
        return std::nullopt;
      }
    } else if (a == "--assets") {
      if (!value(a, o.assetsDir)) return std::nullopt;
    } else if (a == "--screenshot" && o.command == "play") {
      if (!value(a, o.screenshot)) return std::nullopt;
    } else if (a == "--log-level") {
      if (!value(a, o.logLevel)) return std::nullopt;
      // RunGame does not look at the outcome of ParseLevel, so a misspelled level has to be
      // refused here.
      if (o.logLevel != "info" && o.logLevel != "warning" && o.logLevel != "error" &&
          o.logLevel != "off") {
        error = "--log-level expects info, warning, error or off, not '" + o.logLevel + "'";
        return std::nullopt;
      }
    } else {
      error = "unknown argument '" + a + "' (see hatrush --help)";
      return std::nullopt;
    }
  }
  // This waits until the loop is done because --scene may stand anywhere after the command. With
  // --help the scene may be missing, so that author --help still prints the usage text.
  if (o.command == "author" && o.scene.empty() && !o.help) {
    error = "author needs --scene NAME";
    return std::nullopt;
  }
  return o;
}

}  // namespace app
