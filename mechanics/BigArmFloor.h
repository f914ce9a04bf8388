#pragma once

#include <vector>

#include "actors/IHexLayer.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Transform;
}
class BigArmPanel;
class Enemy;

/// The big-arm arena's floor: the panels below it, in rings round the machine. The safe ground
/// shrinks while the round runs: dropTimes[k] seconds after "GO" ring k (0 the outermost) is
/// warned, and warnTime seconds later it drops into the goo. Bots on the floor ask it where to
/// run: a panel that stands and is not warned, away from the target mark while it shows. The
/// bots also see what a player sees: when a ring starts to flash, or the mark shows, a bot on
/// it or bound for it runs for safe ground after its own reaction time (drawn per bot and
/// event), so the quick get away and the slow are caught.
class BigArmFloor : public engine::Component, public IHexLayer {
  HR_COMPONENT(BigArmFloor)

  /// Seconds after the start of play at which each ring is warned, outermost first.
  std::vector<float> dropTimes;
  /// Seconds of warning before a ring drops.
  float warnTime = 3.0f;
  /// The machine's target mark; bots keep markClearance metres from it while it shows.
  engine::Ref<engine::Transform> mark;
  float markClearance = 4.5f;
  /// Seconds a bot takes to react to a flashing ring, and to the mark, drawn uniformly.
  float ringReactionMin = 0.3f;
  float ringReactionMax = 4.0f;
  float markReactionMin = 0.2f;
  float markReactionMax = 1.2f;

  template <class V>
  void Reflect(V& v) {
    v("dropTimes", dropTimes);
    v("warnTime", warnTime);
    v("mark", mark);
    v("markClearance", markClearance);
    v("ringReactionMin", ringReactionMin);
    v("ringReactionMax", ringReactionMax);
    v("markReactionMin", markReactionMin);
    v("markReactionMax", markReactionMax);
  }

  const std::vector<engine::Ref<BigArmPanel>>& panels() const { return panels_; }
  /// The rings warned so far.
  int ringsWarned() const { return ringsWarned_; }
  /// The mark shows and place lies within markClearance of it (flat).
  bool NearMark(const engine::Vec3& place) const;
  /// The panel nearest place (flat) stands and is not warned.
  bool OverSafePanel(const engine::Vec3& place) const;
  /// The standing, unwarned panel nearest place (flat), or null once none is left.
  BigArmPanel* NearestSafePanel(const engine::Vec3& place) const;

  /// Warns one standing panel, outside its ring's time: it flashes, the bots on it or bound for
  /// it run for safe ground as from a flashing ring, and warnTime seconds later it drops.
  void WarnPanel(BigArmPanel& panel);

  /// A random point over a safe panel, at its top, away from the mark while it shows (any safe
  /// panel if none is clear of it); c, the asking bot's position, is not used. (0, 0, 0) once
  /// no panel is safe.
  engine::Vec3 GetWalkablePosition(const engine::Vec3& c) override;

  /// Collects the panels; a floor without panels is a content error.
  void Start() override;
  void Update() override;

 private:
  void WarnRing(int ring);
  void DropRing(int ring);
  /// Drops the panels warned on their own whose time has come.
  void DropPending();
  /// The mark has just shown: bots on it or bound for it get out of the way.
  void MarkShown();
  /// Every bot standing on or bound for a place that danger says is unsafe runs to safe ground
  /// after a reaction time in [min, max].
  template <class Danger>
  void Alert(Danger danger, float min, float max);
  /// Sends bot to a fresh place on safe ground.
  void Flee(Enemy& bot);

  /// A panel warned on its own, and when it drops (game time).
  struct Pending {
    engine::Ref<BigArmPanel> panel;
    double dropAt = 0.0;
  };

  std::vector<engine::Ref<BigArmPanel>> panels_;
  std::vector<Pending> pending_;
  bool playing_ = false;
  double startedAt_ = 0.0;
  int ringsWarned_ = 0;
  int ringsDropped_ = 0;
  bool markShown_ = false;
};
