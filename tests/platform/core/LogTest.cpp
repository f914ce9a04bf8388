// Log lines as a terminal or a file shows them: the colour tags of the foundation library's
// lines become colours on a terminal and vanish elsewhere; the level filters what is written.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"

using engine::Log;

// Each row gives one input and the result for both values of ForTerminal's flag. A colour's hex
// pairs become decimal, so #ff8000 turns into 255;128;0, and an eighth-digit pair, as in
// #0000ffff, adds nothing to the output. Closing an inner tag emits the outer colour again instead
// of a reset, which comes only once the outermost tag ends.
TEST(Log, ColourTagsBecomeTerminalColoursOrVanish) {
  struct Case {
    const char* what;
    const char* text;
    const char* plain;
    const char* coloured;
  };
  const Case cases[] = {
      {"a tagged line", "<color=#0000ffff>Delegate Initialized.</color>", "Delegate Initialized.",
       "\033[38;2;0;0;255mDelegate Initialized.\033[0m"},
      {"six digits, inside a text", "a <color=#ff8000>b</color> c", "a b c",
       "a \033[38;2;255;128;0mb\033[0m c"},
      {"nested tags restore the outer colour", "<color=#ff0000>x<color=#00ff00>y</color>z</color>",
       "xyz", "\033[38;2;255;0;0mx\033[38;2;0;255;0my\033[38;2;255;0;0mz\033[0m"},
      {"an unclosed tag ends with the line", "<color=#ffffff>open", "open",
       "\033[38;2;255;255;255mopen\033[0m"},
      {"other tags and stray closers stay as typed", "<b>bold</b> </color> <color=red>",
       "<b>bold</b> </color> <color=red>", "<b>bold</b> </color> <color=red>"},
      {"no tags", "Untagged hit Rotor", "Untagged hit Rotor", "Untagged hit Rotor"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Log::ForTerminal(c.text, false), c.plain) << c.what;
    EXPECT_EQ(Log::ForTerminal(c.text, true), c.coloured) << c.what;
  }
}

TEST(Log, LinesBelowTheLevelAreNotWrittenButCapturedAsWritten) {
  // The level is shared by everything that logs, so it is saved here and put back before the
  // checks.
  const Log::Level before = Log::GetLevel();
  Log::SetLevel(Log::Level::Warning);
  testing::internal::CaptureStderr();
  // The capture sees the info line that the level keeps off stderr, and holds it with its tags
  // still in place.
  Log::Capture capture;
  Log::Info("<color=#00ff00ff>chatter</color>");
  Log::Warning("<color=#ff0000ff>mind the goo</color>");
  const std::string written = testing::internal::GetCapturedStderr();
  Log::SetLevel(before);
  EXPECT_EQ(written, "warning: mind the goo\n") << "stderr is no terminal here: no tags";
  EXPECT_TRUE(capture.Contains("info: <color=#00ff00ff>chatter</color>"));
}
