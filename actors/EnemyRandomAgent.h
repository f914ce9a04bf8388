#pragma once

/// A value drawn afresh between two bounds, for agent settings that should vary from bot to
/// bot (a speed, an acceleration).
struct EnemyRandomAgent {
  float min = 0.0f;
  float max = 0.0f;
  /// The value last drawn.
  float rand = 0.0f;

  /// Draws rand uniformly in [min, max] from the game's random generator.
  void RandNext();

  template <class V>
  void Reflect(V& v) {
    v("min", min);
    v("max", max);
    v("rand", rand);
  }
};
