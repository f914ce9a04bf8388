#pragma once

#include <random>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/data/JsonFieldReader.h"

class Enemy;

/// A wall piece riding a belt, with doorway gaps across it, shoves whoever stands in its way.
/// The player's body is pushed by physics and keeps its control, so a quick player can slide
/// along the wall into a gap. A bot's body is steered by its agent, which a moving wall cannot
/// push: the bot is knocked down (its body handed to physics) as the wall meets it. Back on its
/// feet with the wall still on it, the bot is carried along pressed to the wall's face and
/// sidles towards the nearest gap, or is knocked down again where no floor lies behind it.
/// Bots read a wall that comes at them hanging over the floor: within lookAhead metres (a little
/// less for the slower readers among them) each picks its own spot in the nearest gap and
/// dodges there, sideways first when there is little time, backing off when there is none, then
/// through the gap once lined up. Now and then a bot misreads a wall and does not dodge it.
class BeltWall : public engine::Component {
  HR_COMPONENT(BeltWall)

  /// The openings across the wall: ranges of the wall's local x (metres), low to high.
  std::vector<engine::Vec2> gaps;
  /// How far ahead of a coming wall bots make for a gap (metres).
  float lookAhead = 8.0f;
  /// The wall's width across the way (metres), centred on the wall's origin.
  float width = 20.0f;
  /// The wall's thickness along the way (metres), centred on the wall's origin.
  float thickness = 0.5f;
  /// One bot in this many misreads the wall on a pass and runs on as if it were not there
  /// (0: none does).
  int misreadOneIn = 7;

  template <class V>
  void Reflect(V& v) {
    v("gaps", gaps);
    v("lookAhead", lookAhead);
    v("width", width);
    v("thickness", thickness);
    v("misreadOneIn", misreadOneIn);
    bool ordered = true;
    for (const engine::Vec2& g : gaps)
      ordered = ordered && g.x < g.y;
    engine::CheckField(v, "gaps", ordered, "expected ranges [low, high] with low below high");
    engine::CheckField(v, "lookAhead", lookAhead >= 0.0f, "expected 0 or more metres");
    engine::CheckField(v, "thickness", thickness >= 0.0f, "expected 0 or more metres");
    engine::CheckField(v, "misreadOneIn", misreadOneIn >= 0, "expected 0 or more");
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
  /// Where a bot at position goes to meet the wall through its gap: the spot share (0 to 1) of
  /// the way across the nearest gap's room (margin kept to its edges), reached sideways before
  /// the wall arrives, or through the gap once lined up (holding the line where no floor lies
  /// past the wall). False when the wall has no gap wide enough.
  bool DodgePoint(const engine::Vec3& position, float share, float pace, engine::Vec3* point) const;

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;
  /// Follows the wall's motion; knocks down again every touching bot that is back on its
  /// feet; turns the bots ahead towards a gap.
  void FixedUpdate() override;

 private:
  /// How a bot reads this wall on one pass: its spot across the gap, how near the wall comes
  /// before it reacts (metres), and whether it misreads the wall altogether.
  struct Reading {
    float share = 0.5f;
    float reach = 0.0f;
    bool misread = false;
  };
  Reading& ReadingOf(Enemy& bot);
  void SteerBots();
  /// A bot back on its feet against the wall: carried along at the wall's face, sidling to the
  /// gap. False where it cannot be (no gap, or no floor there): it is to be knocked down.
  bool Sidle(Enemy& bot);
  /// Metres from the wall to position along the wall's travel (positive ahead of it).
  float Ahead(const engine::Vec3& position) const;
  /// The local x of the spot share of the way across the room of the gap nearest to local x.
  bool GapSpot(float x, float margin, float share, float* spot) const;
  bool FloorAt(const engine::Vec3& point) const;

  std::vector<engine::Ref<Enemy>> touching_;
  std::vector<std::pair<engine::Ref<Enemy>, Reading>> readings_;
  std::mt19937 random_;
  bool seeded_ = false;
  engine::Vec3 lastPosition_{0.0f};
  engine::Vec3 travel_{0.0f};
  float speed_ = 0.0f;
  bool moved_ = false;
  int step_ = 0;
};
