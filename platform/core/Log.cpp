#include "platform/core/Log.h"

#include <cstdio>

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
}  // namespace

void Log::Write(Level level, std::string_view text) {
  if (gCapture) {
    gCapture->text_ += Prefix(level);
    gCapture->text_ += ": ";
    gCapture->text_ += text;
    gCapture->text_ += '\n';
  }
  if (level < gLevel) return;
  std::fprintf(stderr, "%s: %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

void Log::SetLevel(Level level) { gLevel = level; }
Log::Level Log::GetLevel() { return gLevel; }

bool Log::ParseLevel(std::string_view name, Level& out) {
  if (name == "info") out = Level::Info;
  else if (name == "warning") out = Level::Warning;
  else if (name == "error") out = Level::Error;
  else if (name == "off") out = Level::Off;
  else return false;
  return true;
}

Log::Capture::Capture() : previous_(gCapture) { gCapture = this; }
Log::Capture::~Capture() { gCapture = previous_; }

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
