#pragma once

#include <vector>

#include "app/practice/PilotStick.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Player;
class Rotating;

namespace app {

/// The scripted pilot of a survival level swept by rotating beams, for the player's
/// contestant. It keeps to a spot near the middle of the arena, inside the high beams' reach,
/// walking back to it whenever it is pushed away, and jumps each low beam just before it
/// arrives, unless a high beam is about to pass over it. It drives the "Player" joystick as a
/// thumb would and presses jump as the jump button does. Put it on the player's object; it acts
/// only while the level runs.
class BeamArenaPilot : public engine::Component {
  HR_COMPONENT(BeamArenaPilot)

  void Update() override;
  void OnDisable() override;

 private:
  void Survey();
  /// Seconds until the nearest low and high beams pass over feet.
  void Look(const engine::Vec3& feet, float* low, float* high) const;
  Player* player() const;

  std::vector<engine::Ref<Rotating>> beams_;
  bool surveyed_ = false;
  /// The spot the pilot keeps to (world, on the floor).
  engine::Vec3 spot_{0.0f};
  /// The pilot's thumb on the "Player" joystick.
  PilotStick stick_;
};

}  // namespace app
