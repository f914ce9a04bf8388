#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class CrossyCarSpawnerScript;
class Enemy;

/// The lanes of the roads ahead of position along forward (world, metres), nearer than reach.
std::vector<CrossyCarSpawnerScript*> LanesAhead(const engine::Vec3& position,
                                                const engine::Vec3& forward, float reach);

/// Whether a contestant at position walking along forward at speed (m/s) can cross every lane
/// of lanes (which run along x) without a car coming within margin metres of it: for each
/// lane, while the contestant is within bandHalfDepth (along z) of the lane's middle line, at
/// the x where its walk meets the lane. starting (seconds a standing contestant needs to get
/// going) lengthens every lane's while: it may reach the lane at once or that much later.
bool CrossingClear(const std::vector<CrossyCarSpawnerScript*>& lanes, const engine::Vec3& position,
                   const engine::Vec3& forward, float speed, float margin, float bandHalfDepth,
                   float starting);

/// The kerb before a road, a trigger volume: a bot that steps onto it looks both ways and waits
/// there until the road ahead is clear, unless it is in a bold mood (then it runs and takes its
/// chances) or has waited for longer than patience.
class CrossingKerb : public engine::Component {
  HR_COMPONENT(CrossingKerb)

  /// How far ahead (along the kerb's forward axis, metres) the lanes of its road lie.
  float reach = 13.0f;
  /// Chance that a bot runs across without waiting.
  float boldness = 0.2f;
  /// Seconds a careful bot waits at most.
  float patience = 6.0f;
  /// Room a bot leaves between itself and a car, metres.
  float margin = 1.5f;

  template <class V>
  void Reflect(V& v) {
    v("reach", reach);
    v("boldness", boldness);
    v("patience", patience);
    v("margin", margin);
  }

  /// Bots held on the kerb now.
  int WaitingCount() const;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  struct Walker {
    engine::Ref<Enemy> bot;
    bool bold = false;
    bool held = false;
    float heldSpeed = 0.0f;
    float since = 0.0f;
  };
  Walker* Find(const Enemy* bot);
  void Hold(Walker& walker);
  void Let(Walker& walker);
  std::vector<CrossyCarSpawnerScript*> Lanes();

  std::vector<Walker> walkers_;
  std::vector<engine::Ref<CrossyCarSpawnerScript>> lanes_;
  bool lanesFound_ = false;
};
