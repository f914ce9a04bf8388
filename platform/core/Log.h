#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace engine {

/// The platform log: information, warning and error channels, written to stderr.
/// Lines below the current level are dropped; tests can capture what is written (as written,
/// tags and all). Colour tags in a line (<color=#RRGGBB>...</color>, as String::color makes
/// them) become terminal colours when stderr is a terminal (and NO_COLOR is not set) and are
/// left out elsewhere.
class Log {
 public:
  enum class Level { Info = 0, Warning = 1, Error = 2, Off = 3 };

  static void Info(std::string_view text) { Write(Level::Info, text); }
  static void Warning(std::string_view text) { Write(Level::Warning, text); }
  static void Error(std::string_view text) { Write(Level::Error, text); }

  template <class... Args>
  static void Infof(fmt::format_string<Args...> f, Args&&... args) {
    Write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Warningf(fmt::format_string<Args...> f, Args&&... args) {
    Write(Level::Warning, fmt::format(f, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Errorf(fmt::format_string<Args...> f, Args&&... args) {
    Write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
  }

  static void Write(Level level, std::string_view text);
  static void SetLevel(Level level);
  static Level GetLevel();
  /// text as a terminal shows it: colour tags become escape sequences with colours, and are
  /// dropped without; other text, tags of other kinds among it, stays as it is.
  static std::string ForTerminal(std::string_view text, bool colours);
  /// Parses "info", "warning", "error" or "off"; false for anything else.
  static bool ParseLevel(std::string_view name, Level& out);

  /// Every line written while a capture is alive also goes to its text (for tests).
  class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::string& text() const { return text_; }
    bool Contains(std::string_view part) const { return text_.find(part) != std::string::npos; }
    /// How many lines contain part.
    int Count(std::string_view part) const;
    void Clear() { text_.clear(); }

   private:
    friend class Log;
    std::string text_;
    Capture* previous_ = nullptr;
  };
};

}  // namespace engine
