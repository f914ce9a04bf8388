#pragma once

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/practice/PilotStick.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class BaseActor;
class hexLayerScript;
class TileEvaporateScript;
class Player;

namespace app {

/// The scripted pilot of a survival level on hexagon floors, for the player's contestant. A
/// tile gives way half a second after it is touched, so the pilot touches as few as it can: it
/// leaps from tile to tile, a few metres at a time, each time onto an intact tile in the most
/// solid part of the floor and away from the bots, steering in the air to come down on it.
/// Between leaps (while the jump is not ready) it runs from one intact neighbour to the next.
/// When its floor runs out it steers its fall onto solid tiles of the floor below it (in a level
/// of several stacks, the one under it). It drives
/// the "Player" joystick as a thumb would and presses jump as the jump button does. Put it on
/// the player's object; it acts only while the level runs.
class HexFloorPilot : public engine::Component {
  HR_COMPONENT(HexFloorPilot)

  void Update() override;
  void OnDisable() override;

 private:
  using TileSet = std::unordered_set<TileEvaporateScript*>;

  /// What the contestant stands on: the tile and its floor, or, in the air, the highest floor
  /// below its feet (and no tile).
  struct Ground {
    TileEvaporateScript* tile = nullptr;
    hexLayerScript* floor = nullptr;
  };
  Ground Probe(const engine::Vec3& feet) const;
  /// The floor's board lies under feet (floors of the other stacks do not).
  bool Under(const hexLayerScript& floor, const engine::Vec3& feet) const;
  /// Notes the other contestants and the floors of the level.
  void Survey();

  /// On the ground: leap if the jump is ready, else run on to a neighbour.
  void OnFloor(const Ground& ground, const engine::Vec3& feet);
  /// In the air: keep a place to come down on, and steer there.
  void InTheAir(hexLayerScript* below, const engine::Vec3& feet);

  /// The best tile to leap to from here on floor, or null.
  TileEvaporateScript* LeapTarget(hexLayerScript& floor, const engine::Vec3& feet,
                                  TileEvaporateScript* underfoot);
  /// The best intact neighbour of the tile underfoot to run to, or null.
  TileEvaporateScript* RunTarget(hexLayerScript& floor, const engine::Vec3& feet,
                                 TileEvaporateScript* underfoot);
  /// The best tile of floor to come down on within reach metres, or null.
  TileEvaporateScript* LandingTarget(hexLayerScript& floor, const engine::Vec3& feet, float reach);

  /// The intact tiles reachable from tile over intact neighbours (not back through leaving),
  /// counted up to a limit: how much solid floor lies round it.
  int Region(TileEvaporateScript* tile, const TileSet& intact, TileEvaporateScript* leaving) const;
  /// Penalty for bots near a place on a floor.
  float Crowd(const hexLayerScript& floor, const engine::Vec3& at) const;
  /// 1 straight ahead of the contestant's run, -1 behind it; 0 when it stands still.
  float Ahead(const engine::Vec3& feet, const engine::Vec3& at) const;
  /// Seconds until the contestant's feet come down to height y, falling as it moves now.
  float TimeToFall(const engine::Vec3& feet, float y) const;
  engine::Vec3 Velocity() const;
  const std::vector<TileEvaporateScript*>& Neighbours(TileEvaporateScript* tile);
  /// Maps every tile of the floor to its neighbours, once per floor.
  void MapFloor(const hexLayerScript& floor);
  static TileSet Intact(const hexLayerScript& floor);
  bool TargetIntact() const;
  void SetTarget(TileEvaporateScript* tile, hexLayerScript* floor);

  /// Steers for a flat velocity (m/s): pushes the joystick along the difference between it and
  /// the velocity the contestant has, or lets go when they are close.
  void Drive(const engine::Vec3& wanted);
  Player* player() const;

  engine::Ref<TileEvaporateScript> target_;
  engine::Ref<hexLayerScript> targetFloor_;
  /// The pilot's thumb on the "Player" joystick.
  PilotStick stick_;
  bool surveyed_ = false;
  std::vector<engine::Ref<BaseActor>> others_;
  std::vector<engine::Ref<hexLayerScript>> floors_;
  /// Where the other contestants still in the level are this frame.
  std::vector<engine::Vec3> bots_;
  /// Each tile's neighbours on its floor (tiles never move sideways).
  std::unordered_map<TileEvaporateScript*, std::vector<TileEvaporateScript*>> neighbours_;
  std::unordered_set<const hexLayerScript*> mapped_;
  /// How far each floor's tile centres reach from its origin (metres, flat).
  mutable std::unordered_map<const hexLayerScript*, float> reach_;
};

}  // namespace app
