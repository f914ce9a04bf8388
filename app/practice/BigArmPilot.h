#pragma once

#include <vector>

#include "app/practice/PilotStick.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class BaseActor;
class BigArmCrumble;
class BigArmFloor;
class BigArmPanel;
class Player;

namespace app {

/// The scripted pilot of the big-arm level, for the player's contestant. It reads the arena as
/// a player does: the rings that still stand and the ones flashing, the target mark while it
/// shows, the crowd. It keeps to a panel of the safe ground that lies clear of the mark and of
/// the bots, well in from the edge and from where the ground crumbles next, and runs off the
/// mark the moment it shows under it. It
/// drives the "Player" joystick as a thumb would. Put it on the player's object; it acts only
/// while the level runs.
class BigArmPilot : public engine::Component {
  HR_COMPONENT(BigArmPilot)

  void Update() override;
  void OnDisable() override;

 private:
  /// How good a place panel is to stand on now, from where the contestant stands.
  float Score(const BigArmPanel& panel, const engine::Vec3& feet) const;
  /// The best safe panel, or null.
  BigArmPanel* Choose(const engine::Vec3& feet) const;

  engine::Ref<BigArmFloor> floor_;
  engine::Ref<BigArmCrumble> crumble_;
  engine::Ref<BigArmPanel> target_;
  std::vector<engine::Ref<BaseActor>> others_;
  bool surveyed_ = false;
  /// The pilot's thumb on the "Player" joystick.
  PilotStick stick_;
  double nextChoice_ = 0.0;
};

}  // namespace app
