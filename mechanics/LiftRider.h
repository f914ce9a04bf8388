#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Enemy;
class LiftStop;

/// A bot's ride on a lift, put on the bot by the LiftStop it reached: it waits at the landing
/// (the navigation agent holding it there) until the deck comes down level, steps on with a
/// small hop (the body is physics' from here), stands near the deck's far side while the lift
/// climbs, and steps off towards the stop's exit as the deck reaches the top; once the agent can
/// take the bot on the upper landing, the bot goes on with its way. A knock-down, a fall or a
/// ride that takes too long hands the bot back to choose its way again.
class LiftRider : public engine::Component {
  HR_COMPONENT(LiftRider)

  enum class Phase { Idle = 0, Wait = 1, Board = 2, Ride = 3, Leave = 4 };

  /// The stop being used; none while idle.
  engine::Ref<LiftStop> stop;
  Phase phase = Phase::Idle;
  /// Seconds in the current phase, and since the bot reached the stop.
  float phaseSeconds = 0.0f;
  float stopSeconds = 0.0f;
  /// Rides that ended with the bot stepping off at the top.
  int rides = 0;

  /// Starts at stop: the bot walks to the landing and waits there.
  void Begin(LiftStop* at);
  void Update() override;

 private:
  void Wait(Enemy& bot);
  void Board(Enemy& bot);
  void Ride(Enemy& bot);
  void Leave(Enemy& bot);
  void Enter(Phase next);
  /// Hands the bot back: on along its way (arrived) or to choose again.
  void End(Enemy& bot, bool arrived);
  /// Walks the body towards point at pace (metres per second) on the horizontal, keeping its
  /// vertical speed, and faces the way.
  void Walk(Enemy& bot, const engine::Vec3& point, float pace);
  /// Switches the bot's agent on; it stays on only over the navmesh. Whether it is on.
  bool TakeAgent(Enemy& bot);
  void DropAgent(Enemy& bot);
};
