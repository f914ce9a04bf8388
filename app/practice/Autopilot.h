#pragma once

#include <vector>

#include "app/practice/PilotStick.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class CrossyCarSpawnerScript;
class Player;
class WayPoint;

namespace app {

/// A pilot for the player's contestant (hatrush --autoplay): while the level runs it pushes the
/// "Player" joystick along the level's way network, one way item after another, following the
/// navmesh around walls and holes, and presses Space where the course asks for a jump (a low
/// bar or step across the way, or being stuck), and waits before a traffic lane for a gap in the
/// cars. It reads the course as any player sees it: the way items, the floor, what stands in the
/// way, what drives towards it.
class Autopilot : public engine::Component {
  HR_COMPONENT(Autopilot)

  void LateUpdate() override;

 private:
  /// The way point of the current item nearest to position.
  WayPoint* NearestPointOfItem(int item, const engine::Vec3& position) const;
  /// Moves on past every way item whose way point the contestant stands in.
  void Advance(const engine::Vec3& position);
  /// After a respawn: the way item the contestant now stands before.
  void Resync(const engine::Vec3& position);
  /// The flat direction to walk now: along the navmesh path to the aim, else straight at it.
  engine::Vec3 Heading(const engine::Vec3& position, const engine::Vec3& aim) const;
  /// Through the gap of a belt wall coming at the contestant: the point just past the wall's
  /// nearest gap instead of aim, while such a wall is near; aim otherwise.
  engine::Vec3 ThroughWallGap(const engine::Vec3& position, const engine::Vec3& aim) const;
  /// A low bar or step across the way ahead, with room above it to jump over.
  bool HurdleAhead(const engine::Vec3& position, const engine::Vec3& heading) const;
  /// Before a traffic lane: whether a car would come too close if the contestant crossed the
  /// next lane now (then it waits). Never while it stands on a lane.
  bool WaitForTraffic(const engine::Vec3& position, const engine::Vec3& heading);
  /// Waiting for a gap: stands still, or steps back from the lane when pushed too near it.
  void HoldBack(const engine::Vec3& heading);
  void Push(const engine::Vec3& heading);
  void Release();
  void PressJump();

  int item_ = 0;
  engine::Ref<WayPoint> aim_;
  engine::Vec3 lastPosition_{0.0f};
  bool hasLast_ = false;
  engine::Vec3 progressMark_{0.0f};
  double progressTime_ = 0.0;
  bool jumpHeld_ = false;
  engine::Vec3 lastHeading_{0.0f, 0.0f, 1.0f};
  /// The traffic lanes of the level, found on the first look.
  std::vector<engine::Ref<CrossyCarSpawnerScript>> lanes_;
  bool lanesFound_ = false;
  bool waiting_ = false;
  bool tooClose_ = false;
};

}  // namespace app
