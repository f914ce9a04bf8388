#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

/// Brings a rotating beam into a round at its own time, so that a round opens gently and grows
/// harder as it goes: until then the beam waits `lift` metres above its place, out of everyone's
/// reach, and over the last `drop` seconds before it joins it comes down into its place, with a
/// count-down beep as it starts down and at each whole second left. When it joins, `joinAt`
/// seconds after "GO", the components of its object the scene leaves switched off (its turning,
/// its knocks, its speed-ups) are switched on. Put it on the beam's body in place of a
/// StartWithLevel.
class BeamEntry : public engine::Component {
  HR_COMPONENT(BeamEntry)

  /// Seconds after "GO" at which the beam joins the round.
  float joinAt = 0.0f;
  /// Metres above its place the beam waits.
  float lift = 0.0f;
  /// Seconds the beam takes to come down, ending as it joins; no beeps when 0.
  float drop = 3.0f;

  template <class V>
  void Reflect(V& v) {
    v("joinAt", joinAt);
    v("lift", lift);
    v("drop", drop);
  }

  void Start() override;
  void Update() override;

  /// The beam has joined the round.
  bool joined() const { return joined_; }

 private:
  /// Puts the beam height metres above its place.
  void Raise(float height);
  /// A beep for each whole second left that has just begun.
  void Beep(float left);
  void Join();

  engine::Vec3 place_{0.0f};
  float roundTime_ = 0.0f;
  bool joined_ = false;
  /// Whole seconds left at the last beep.
  int lastBeep_ = -1;
};
