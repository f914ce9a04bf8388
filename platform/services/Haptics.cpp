/*
 * Stands in for a vibration motor by logging each pulse under the name KindName gives it.
 */
#include "platform/services/Haptics.h"

#include "platform/core/Log.h"

namespace engine {

void Haptics::Play(HapticKind kind) {
  Log::Infof("Haptics: {}", KindName(kind));
}

std::string_view Haptics::KindName(HapticKind kind) {
  switch (kind) {
    case HapticKind::LightTap:
      return "light tap";
    case HapticKind::DefaultPulse:
      return "default pulse";
    case HapticKind::SuccessPulse:
      return "success pulse";
  }
  // Reached only by a value outside the enumerators.
  return "pulse";
}

}  // namespace engine
