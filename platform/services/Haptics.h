#pragma once

#include <string_view>

namespace engine {

enum class HapticKind { LightTap, DefaultPulse, SuccessPulse };

/// The device's vibration pulses. A desktop has no motor: each pulse writes its kind to the
/// log's information channel ("Haptics: light tap"), which is also how tests see it.
class Haptics {
 public:
  /// A short, light tap (button presses). Logs it.
  static void LightTap() { Play(HapticKind::LightTap); }
  /// The device's default pulse. Logs it.
  static void DefaultPulse() { Play(HapticKind::DefaultPulse); }
  /// A pulse that says "well done" (a prize, a purchase). Logs it.
  static void SuccessPulse() { Play(HapticKind::SuccessPulse); }
  static void Play(HapticKind kind);
  /// "light tap", "default pulse" or "success pulse".
  static std::string_view KindName(HapticKind kind);
};

}  // namespace engine
