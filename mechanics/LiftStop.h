#pragma once

#include "actors/IWayStop.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Collider;
}
class PingPong;

/// The foot of a lift, on the way point where bots wait for it: a bot that reaches the way
/// point hands its steering to a LiftRider, which waits there until the lift's deck comes down
/// level with the landing, steps on, rides up, and steps off towards exit, where the bot goes
/// on with the next way item. The way point's own height is the landing's.
class LiftStop : public engine::Component, public IWayStop {
  HR_COMPONENT(LiftStop)

  /// The lift (its PingPong, on the object that moves).
  engine::Ref<PingPong> lift;
  /// The deck's collider: what riders stand on.
  engine::Ref<engine::Collider> deck;
  /// Where riders step off at the top: a point on the upper landing, just beyond the deck.
  engine::Ref<engine::Transform> exit;

  template <class V>
  void Reflect(V& v) {
    v("lift", lift);
    v("deck", deck);
    v("exit", exit);
  }

  /// Checks the stop's parts are set (a level error otherwise).
  void Start() override;
  /// Puts a LiftRider on the bot (or wakes its own) and starts it at this stop.
  bool Arrive(Enemy& bot) override;

  /// The landing: the way point's position (world, metres).
  engine::Vec3 Landing() const;
  /// Height of the deck's top (world, metres).
  float DeckTop() const;
  /// The lift is on its way down.
  bool Descending() const;
  /// The deck is, or is about to be, level with the landing so that a bot stepping on now
  /// lands on it: on its way down and at most lead metres above it, or on its way up and no more
  /// than a hand's breadth above it.
  bool Boardable(float lead) const;
  /// The horizontal point p lies over the deck, at least margin metres inside its edges.
  bool OverDeck(const engine::Vec3& p, float margin) const;
  /// Where riders stand: the deck's middle, moved towards the exit by two fifths of the way.
  engine::Vec3 RidePoint() const;
};
