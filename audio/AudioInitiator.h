#pragma once

#include "foundation/ManagerSingleton.h"

namespace Tavi {

/// Brings up the audio once per run: the first one made initialises the Audio asset (its two
/// global players) and lives on; copies that later scenes bring along go.
class AudioInitiator : public ManagerSingleton<AudioInitiator> {
  HR_COMPONENT(AudioInitiator)
  template <class V>
  void Reflect(V&) {}

  void Awake() override;
};

}  // namespace Tavi
