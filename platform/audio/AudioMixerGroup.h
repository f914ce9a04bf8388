#pragma once

#include "platform/core/Object.h"

namespace engine {

/// A mixer output group (sound effects, music...): players sent to it are scaled by its volume
/// and silenced by its mute, on top of their own settings. Groups are made by the AudioSystem
/// on first mention of their name and live as long as the world; all of them feed the master.
class AudioMixerGroup : public Object {
 public:
  /// Linear gain in [0, 1].
  float volume = 1.0f;
  bool mute = false;
};

}  // namespace engine
