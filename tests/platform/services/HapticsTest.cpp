/*
 * Captures the log around four haptic calls and counts the lines of each kind; the light tap is
 * made twice, so its count must be two.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/services/Haptics.h"

using namespace engine;

TEST(Haptics, EachPulseLogsItsKind) {
  Log::Capture log;
  Haptics::LightTap();
  Haptics::SuccessPulse();
  Haptics::DefaultPulse();
  Haptics::LightTap();
  EXPECT_EQ(log.Count("Haptics: light tap"), 2);
  EXPECT_EQ(log.Count("Haptics: success pulse"), 1);
  EXPECT_EQ(log.Count("Haptics: default pulse"), 1);
}
