#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class BigArmFloor;
class BigArmPanel;

/// The big-arm arena's last ground gives way round the machine. The timed rings leave the
/// ring by the machine's base standing, where a few nimble contestants could dodge the balls
/// for ever; so from `from` seconds after "GO", every `every` seconds the next panel still
/// standing flashes and drops (with the floor's warning time), going round the machine the way
/// the head turns, from a bearing drawn when the first panel goes. The ground left is one piece
/// that shrinks from one end, its contestants are squeezed together under the balls, and the round
/// always comes to its end. On the object of the BigArmFloor.
class BigArmCrumble : public engine::Component {
  HR_COMPONENT(BigArmCrumble)

  /// Seconds after "GO" at which the first panel is warned.
  float from = 96.0f;
  /// Seconds between two panels.
  float every = 10.0f;

  template <class V>
  void Reflect(V& v) {
    v("from", from);
    v("every", every);
  }

  /// The sweep has started.
  bool begun() const { return begun_; }
  BigArmFloor* floor() const { return floor_.get(); }
  /// The bearing (degrees round the machine, 0 along +z, growing towards +x) the sweep starts
  /// from, drawn when it starts.
  float startBearing() const { return startBearing_; }
  /// Panels warned so far.
  int steps() const { return steps_; }
  /// How many standing panels go before this one (0: it is the next); -1 before the sweep has
  /// started and for a panel that is warned or gone.
  int StepsBefore(const BigArmPanel& panel) const;
  /// Seconds from now until the panel is warned; negative where StepsBefore is.
  float SecondsBefore(const BigArmPanel& panel) const;

  /// A crumble without a floor on its object is a content error.
  void Start() override;
  void Update() override;

 private:
  /// Draws the starting bearing and orders the floor's panels round the machine from it.
  void Begin();
  /// The next standing panel of the sweep at or after the cursor, or null.
  BigArmPanel* Next();

  engine::Ref<BigArmFloor> floor_;
  /// The floor's panels in the order the sweep reaches them.
  std::vector<engine::Ref<BigArmPanel>> order_;
  size_t cursor_ = 0;
  bool begun_ = false;
  float startBearing_ = 0.0f;
  /// Seconds of the round run so far (from "GO").
  float roundTime_ = 0.0f;
  int steps_ = 0;
};
