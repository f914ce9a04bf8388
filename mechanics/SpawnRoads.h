#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

/// Lays out a traffic level's roads when the level loads: a random road piece at each of the
/// points, in crossing order, each road's cars 2 units per second faster than the road's before
/// it (8, 10, 12, ... with offset starting at 0).
class SpawnRoads : public engine::Component {
  HR_COMPONENT(SpawnRoads)

  /// The road pieces to choose from; each carries VelocityChangers with both lanes set.
  std::vector<engine::Ref<engine::GameObject>> roads;
  /// Where the roads go, in crossing order.
  std::vector<engine::Ref<engine::Transform>> points;
  /// Index of the piece chosen last.
  int indexRoads = 0;
  /// Speed step added to the base car speed of the next road.
  int offset = 0;

  template <class V>
  void Reflect(V& v) {
    v("roads", roads);
    v("points", points);
    v("indexRoads", indexRoads);
    v("offset", offset);
  }

  /// The car speed of the first road, units per second.
  static constexpr float kBaseSpeed = 8.0f;
  /// The road pieces' scale: 82.1 m across, 11.8 m deep for a unit-sized piece.
  static constexpr float kScaleX = 82.1046f;
  static constexpr float kScaleY = 2.950749f;
  static constexpr float kScaleZ = 11.803f;

  /// The road pieces laid out, in crossing order.
  const std::vector<engine::Ref<engine::GameObject>>& laidRoads() const { return laid_; }

  /// Lays out the roads before any lane sends a car.
  void Awake() override;

 private:
  /// Puts a random road piece at point and sets its lanes' speed.
  void LayRoad(const engine::Transform& point);
  std::vector<engine::Ref<engine::GameObject>> laid_;
};
