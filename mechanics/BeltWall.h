#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/data/JsonFieldReader.h"

class Enemy;

/// A wall piece riding a belt, with doorway gaps across it, shoves whoever stands in its way.
/// The player's body is pushed by physics and keeps its control, so a quick player can slide
/// along the wall into a gap. A bot's body is steered by its agent, which a moving wall cannot
/// push: the bot is knocked down (its body handed to physics) as the wall meets it, and again
/// whenever it gets up while the wall still touches it. Bots read a wall that comes at them
/// hanging over the floor: within lookAhead metres they make for its nearest gap, aiming just
/// past the wall (a way point counted as reached there moves them on along the course).
class BeltWall : public engine::Component {
  HR_COMPONENT(BeltWall)

  /// The openings across the wall: ranges of the wall's local x (metres), low to high.
  std::vector<engine::Vec2> gaps;
  /// How far ahead of a coming wall bots make for a gap (metres).
  float lookAhead = 8.0f;
  /// The wall's width across the way (metres), centred on the wall's origin.
  float width = 20.0f;

  template <class V>
  void Reflect(V& v) {
    v("gaps", gaps);
    v("lookAhead", lookAhead);
    v("width", width);
    bool ordered = true;
    for (const engine::Vec2& g : gaps)
      ordered = ordered && g.x < g.y;
    engine::CheckField(v, "gaps", ordered, "expected ranges [low, high] with low below high");
    engine::CheckField(v, "lookAhead", lookAhead >= 0.0f, "expected 0 or more metres");
  }

  /// Whether the wall hangs over the floor (upside down, on the belt's bottom run).
  bool Hanging() const;
  /// Whether the wall is coming at position: hanging, moving towards it and at most reach
  /// metres away, across the wall's width.
  bool Approaches(const engine::Vec3& position, float reach) const;
  /// The world point nearest to position, at position's distance along the way, through which
  /// a body of radius margin passes a gap: position itself when it already lines up with one.
  /// False when the wall has no gap wide enough.
  bool GapAim(const engine::Vec3& position, float margin, engine::Vec3* aim) const;
  /// The point past metres beyond the wall (seen from position) through its nearest gap;
  /// false when no floor lies there (past the end of the belt's run).
  bool PastGap(const engine::Vec3& position, float margin, float past, engine::Vec3* point) const;

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;
  /// Follows the wall's motion; knocks down again every touching bot that is back on its
  /// feet; turns the bots ahead towards a gap.
  void FixedUpdate() override;

 private:
  void SteerBots();

  std::vector<engine::Ref<Enemy>> touching_;
  engine::Vec3 lastPosition_{0.0f};
  engine::Vec3 travel_{0.0f};
  bool moved_ = false;
  int step_ = 0;
};
