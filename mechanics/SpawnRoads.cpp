/*
 * Builds the roads in one pass over the points during Awake, handing each road's lanes a speed
 * taken from the running offset.
 */
#include "mechanics/SpawnRoads.h"

#include "mechanics/VelocityChangers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"

HR_REGISTER_COMPONENT(SpawnRoads, "SpawnRoads")

void SpawnRoads::Awake() {
  // LayRoad indexes roads without checking its size, so an empty list must stop here.
  if (roads.empty()) {
    engine::Log::Errorf("SpawnRoads '{}' has no road pieces to lay", gameObject()->name());
    return;
  }
  for (const engine::Ref<engine::Transform>& point : points) {
    if (point) LayRoad(*point);
  }
}

void SpawnRoads::LayRoad(const engine::Transform& point) {
  indexRoads = engine::Random::Range(0, static_cast<int>(roads.size()));
  const engine::GameObject* piece = roads[static_cast<size_t>(indexRoads)].get();
  // Leaving here, like skipping an unset point, keeps offset unchanged, so the next road laid
  // takes the speed this one would have had.
  if (!piece) return;
  // Straight across the course whatever the point's rotation: the lanes run along world x.
  engine::GameObject* road =
      engine::Instantiate(*piece, point.position(), engine::Quat{1.0f, 0.0f, 0.0f, 0.0f});
  road->transform()->set_localScale({kScaleX, kScaleY, kScaleZ});
  if (VelocityChangers* lanes = road->GetComponent<VelocityChangers>()) {
    lanes->SetSpeed(static_cast<float>(offset) + kBaseSpeed);
  } else {
    engine::Log::Errorf("road piece '{}' has no VelocityChangers", piece->name());
  }
  offset += 2;
  laid_.emplace_back(road);
}
