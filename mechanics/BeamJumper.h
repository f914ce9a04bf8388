#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Enemy;
class Rotating;

/// A bot's reflexes in an arena swept by rotating beams: it jumps a low beam (one whose top
/// lies below knee height) as it comes, and holds its jump while a high beam (one whose bottom
/// lies above a standing contestant's head) is about to pass over. Like a player it now and
/// then misjudges a pass: for each approaching beam it may fail to notice it, or jump a little
/// early or late. Put it beside the bot's Enemy.
class BeamJumper : public engine::Component {
  HR_COMPONENT(BeamJumper)

  /// Chance (0..1) of not noticing an approaching low beam at all.
  float missChance = 0.06f;
  /// The jump leaves this many seconds before the low beam arrives, drawn per pass.
  float leadMin = 0.16f;
  float leadMax = 0.42f;
  /// Take-off speed (m/s), as the player's jump.
  float jumpSpeed = 5.0f;

  template <class V>
  void Reflect(V& v) {
    v("missChance", missChance);
    v("leadMin", leadMin);
    v("leadMax", leadMax);
    v("jumpSpeed", jumpSpeed);
  }

  void Update() override;

 private:
  /// Seconds until the nearest low and high beams pass over feet (large when none comes soon).
  void Look(const engine::Vec3& feet, float* low, float* high) const;
  void Jump(Enemy& bot);
  /// In the air: back on the agent once it has come down on floor it can walk.
  void Land(Enemy& bot);
  bool OnFloor(const engine::Vec3& feet) const;

  /// The level's beams, found on the first look.
  mutable std::vector<engine::Ref<Rotating>> beams_;
  mutable bool surveyed_ = false;
  bool airborne_ = false;
  float airTime_ = 0.0f;
  /// The approaching pass has been judged: whether and how early the bot jumps it.
  bool passJudged_ = false;
  bool willJump_ = false;
  float lead_ = 0.3f;
};
