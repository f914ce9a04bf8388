#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/navigation/NavMeshSettings.h"

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;
struct AgentRecord;
struct ObstacleRecord;

/// Navigation of a World on Recast, Detour and DetourTileCache. When a scene has loaded it bakes
/// a navmesh from the static colliders (those without a Rigidbody above them) at or below every
/// NavMeshSurface, with the NavMeshSettings config asset. After Update and the routines of each
/// frame it cuts and mends the holes of NavMeshObstacles that changed, then moves every enabled
/// NavMeshAgent along its path (agents avoid each other) and writes their transforms.
/// Components reach it with `World::Current().GetSystem<NavigationWorld>()`.
class NavigationWorld final : public EngineSystem {
 public:
  NavigationWorld();
  ~NavigationWorld() override;
  NavigationWorld(const NavigationWorld&) = delete;
  NavigationWorld& operator=(const NavigationWorld&) = delete;

  void SceneLoaded() override;
  void SceneUnloading() override;
  void AfterRoutines() override;

  /// Bakes the navmesh again from the surfaces as they stand (level geometry changed, or
  /// objects built by code); obstacles and agents are placed on the new one. False if there is
  /// nothing walkable.
  bool Bake();
  /// Keeps the bakes of this process also in files of directory, for the next run (empty:
  /// in memory only, the default).
  static void SetBakeDirectory(const std::string& directory);
  bool hasNavMesh() const;
  /// Navmesh tiles holding polygons (for tests and statistics).
  int tileCount() const;
  /// Changes whenever the navmesh's polygons do (a bake, holes cut or mended): an answer found on
  /// the navmesh holds while this stays the same.
  uint64_t navMeshVersion() const;
  /// The settings of the next bake: the NavMeshSettings asset unless set here.
  const NavMeshSettings::Values& settings() const;
  void set_settings(const NavMeshSettings::Values& settings);

  /// Applies changed obstacles, then moves the agents by dt scaled seconds (the frame does it).
  void Tick(float dt);
  /// The nearest navmesh point to p within the agent search box (about 2 m across, an agent
  /// height up and down); false if there is none.
  bool SamplePosition(const Vec3& p, Vec3* onMesh) const;
  /// The nearest navmesh point to p within reach metres across and an agent height up and down;
  /// false if there is none.
  bool SamplePosition(const Vec3& p, float reach, Vec3* onMesh) const;
  /// The corners of the shortest path from one point to another; false if either is off the
  /// navmesh or the path only comes near the target.
  bool CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>* corners) const;

  // For the navigation components; not for game code.
  void AddAgent(NavMeshAgent* agent);
  void RemoveAgent(NavMeshAgent* agent);
  void AgentChanged(NavMeshAgent* agent);
  bool SetDestination(NavMeshAgent* agent, const Vec3& target);
  bool Warp(NavMeshAgent* agent, const Vec3& position);
  void ResetPath(NavMeshAgent* agent);
  bool IsOnNavMesh(const NavMeshAgent* agent) const;
  bool HasPath(const NavMeshAgent* agent) const;
  bool PathPending(const NavMeshAgent* agent) const;
  float RemainingDistance(const NavMeshAgent* agent) const;
  Vec3 Velocity(const NavMeshAgent* agent) const;
  Vec3 Destination(const NavMeshAgent* agent) const;
  void AddObstacle(NavMeshObstacle* obstacle);
  void RemoveObstacle(NavMeshObstacle* obstacle);
  void ObstacleChanged(NavMeshObstacle* obstacle);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
