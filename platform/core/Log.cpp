/*
 * Writes log lines to stderr, turning colour tags into terminal escapes or dropping them, and
 * copies messages to the current capture. The level and the capture pointer are unlocked globals
 * shared by all callers. Captures nest and must end in reverse order of creation, since each
 * restores the one it replaced.
 */
#include "platform/core/Log.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace engine {

namespace {
Log::Level gLevel = Log::Level::Info;
Log::Capture* gCapture = nullptr;

const char* Prefix(Log::Level level) {
  switch (level) {
    case Log::Level::Info:
      return "info";
    case Log::Level::Warning:
      return "warning";
    case Log::Level::Error:
      return "error";
    case Log::Level::Off:
      break;
  }
  return "";
}
const char* PrefixColour(Log::Level level) {
  switch (level) {
    case Log::Level::Warning:
      return "\033[33m";
    case Log::Level::Error:
      return "\033[1;31m";
    default:
      return "";
  }
}

/// Colours for stderr: on a terminal, unless NO_COLOR is set.
bool StderrHasColours() {
  // Worked out once, on first use; later changes to the environment are not seen.
  static const bool colours = isatty(STDERR_FILENO) && !std::getenv("NO_COLOR");
  return colours;
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// The escape sequence of a tag's "#RRGGBB" or "#RRGGBBAA" value (alpha ignored); empty if it
/// is neither.
std::string ColourEscape(std::string_view v) {
  if (v.size() != 7 && v.size() != 9) return {};
  if (v[0] != '#') return {};
  int rgb[3];
  for (int i = 0; i < 3; ++i) {
    // The digit pairs start at 1, 3 and 5, so "#FF8000" gives 255, 128, 0.
    const int hi = Hex(v[1 + 2 * i]), lo = Hex(v[2 + 2 * i]);
    if (hi < 0 || lo < 0) return {};
    rgb[i] = hi * 16 + lo;
  }
  return "\033[38;2;" + std::to_string(rgb[0]) + ";" + std::to_string(rgb[1]) + ";" +
         std::to_string(rgb[2]) + "m";
}

}  // namespace

std::string Log::ForTerminal(std::string_view text, bool colours) {
  std::string out;
  std::vector<std::string> open;  // escapes of the tags around the current text
  size_t i = 0;
  while (i < text.size()) {
    // A closing tag with nothing open is not matched and stays in the text.
    if (text.compare(i, 8, "</color>") == 0 && !open.empty()) {
      open.pop_back();
      // Terminals keep no stack of colours, so closing an inner tag sends the enclosing colour
      // again; closing the outermost one resets.
      if (colours) out += open.empty() ? std::string("\033[0m") : open.back();
      i += 8;
      continue;
    }
    if (text.compare(i, 7, "<color=") == 0) {
      const size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        const std::string escape = ColourEscape(text.substr(i + 7, close - i - 7));
        if (!escape.empty()) {
          // Pushed even without colours, so that the matching closing tag is still recognised and
          // removed.
          open.push_back(escape);
          if (colours) out += escape;
          i = close + 1;
          continue;
        }
      }
    }
    // Tags with no '>' or an unreadable colour also end up here and are copied as plain text.
    out += text[i++];
  }
  if (colours && !open.empty()) out += "\033[0m";  // an unclosed tag stops at the line's end
  return out;
}

void Log::Write(Level level, std::string_view text) {
  // Comes before the level check, so a capture also gets messages too low to print, with their
  // colour tags intact.
  if (gCapture) {
    gCapture->text_ += Prefix(level);
    gCapture->text_ += ": ";
    gCapture->text_ += text;
    gCapture->text_ += '\n';
  }
  if (level < gLevel) return;
  const bool colours = StderrHasColours();
  const std::string line = ForTerminal(text, colours);
  if (colours && *PrefixColour(level)) {
    std::fprintf(stderr, "%s%s:\033[0m %s\n", PrefixColour(level), Prefix(level), line.c_str());
  } else {
    std::fprintf(stderr, "%s: %s\n", Prefix(level), line.c_str());
  }
}

void Log::SetLevel(Level level) {
  gLevel = level;
}
Log::Level Log::GetLevel() {
  return gLevel;
}

// Names must match exactly, in lower case; for others out is left untouched.
bool Log::ParseLevel(std::string_view name, Level& out) {
  if (name == "info")
    out = Level::Info;
  else if (name == "warning")
    out = Level::Warning;
  else if (name == "error")
    out = Level::Error;
  else if (name == "off")
    out = Level::Off;
  else
    return false;
  return true;
}

Log::Capture::Capture() : previous_(gCapture) {
  gCapture = this;
}
Log::Capture::~Capture() {
  gCapture = previous_;
}

// Counts lines, not occurrences: a line holding part twice adds one, and no match spans two lines.
// The level prefix belongs to the line, so part may include it, as in "error: ".
int Log::Capture::Count(std::string_view part) const {
  int count = 0;
  size_t start = 0;
  while (start < text_.size()) {
    size_t end = text_.find('\n', start);
    if (end == std::string::npos) end = text_.size();
    if (std::string_view(text_).substr(start, end - start).find(part) != std::string_view::npos)
      ++count;
    start = end + 1;
  }
  return count;
}

}  // namespace engine
