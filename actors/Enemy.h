#pragma once

#include <cstdint>

#include "actors/BaseActor.h"
#include "actors/EnemyMoveType.h"
#include "actors/EnemyPhysicType.h"
#include "actors/IHexLayer.h"
#include "actors/WayPoint.h"
#include "flow/CharacterInfo.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
class Label;
class NavMeshAgent;
}  // namespace engine

/// A computer-driven contestant. Its navigation agent walks it to a destination; the bot
/// chooses the destinations (way points of the course, or spots over the tiles of a vanishing
/// floor) and hands the body back and forth between the agent and physics: knocked down, flung
/// or without ground under it, the body falls and slides freely until the bot is back on its
/// feet over ground.
class Enemy : public BaseActor {
  HR_COMPONENT(Enemy)

  /// Index of the current way item in the level's WayPath.
  int wayId = 0;
  /// The name label above the bot.
  engine::Ref<engine::Label> playerName;
  EnemyMoveType moveType = EnemyMoveType::Waypoint;
  EnemyPhysicType physicType = EnemyPhysicType::NoPhysics;
  /// The bot also counts a way point as reached once it is level with or beyond its target in z.
  bool zDepend = false;
  /// With BaseOnVelocity the agent is off while the body moves at this speed or faster (m/s).
  float limitVelocity = 15.0f;
  /// The way point aimed at.
  engine::Ref<WayPoint> curWp;
  /// The current destination (world, metres).
  engine::Vec3 targetPoint{0.0f};
  /// The navigation agent on the bot's object or below it, found at start.
  engine::Ref<engine::NavMeshAgent> navmesh;
  /// The bot's identity: model, name, hat and colours.
  CharacterInfo info;
  /// The bot's index in the match record's matchesCharacters, as the level controller knows it.
  int qualifiedId = 0;
  /// Seconds before the first ground check after a knock, and between checks.
  float delayGroundCheck = 0.5f;
  /// Knocked down.
  bool isBlockControl = false;
  /// False from a knock until the ground check finds ground.
  bool jumpable = true;
  /// The tile layer the bot stands on (hexagon floors).
  engine::Ref<IHexLayer> hexLayer;
  /// Position at the last stuck test.
  engine::Vec3 lastPos{0.0f};
  /// Frames since the last stuck test.
  int frameCount = 0;
  /// Frames between stuck tests.
  int frameLim = 5;
  /// Back on its feet where the navmesh does not reach: walking to the nearest navmesh point.
  bool isReturningToMesh = false;
  /// A short detour off the way (world, metres): where the agent goes instead of targetPoint
  /// until dodgeUntil (game seconds), such as the gap of a wall coming at the bot. The way
  /// itself goes on as before: passing targetPoint still counts.
  engine::Vec3 dodgePoint{0.0f};
  double dodgeUntil = -1.0;
  /// Steered by the way stop it reached (a lift it rides) until the stop hands it back.
  bool isAtWayStop = false;

  template <class V>
  void Reflect(V& v) {
    v("wayId", wayId);
    v("playerName", playerName);
    v("moveType", moveType);
    v("physicType", physicType);
    v("zDepend", zDepend);
    v("limitVelocity", limitVelocity);
    v("qualifiedId", qualifiedId);
    v("delayGroundCheck", delayGroundCheck);
    v("frameLim", frameLim);
  }

  bool isPlayer() const override { return false; }

  /// Stores the bot's identity and qualified id; the name label shows info.name in
  /// info.playerColor.
  void LoadInfo(int id, const CharacterInfo& characterInfo);
  /// Stores how the bot moves. Waypoint: the agent's speed (agent on the bot or above it) rises
  /// by the spawner's boostSpeed; HexFloor: it becomes 25 m/s.
  void LoadBehaviour(EnemyMoveType move, EnemyPhysicType physic, bool dependOnZ);
  /// Goes on from way item index: a new way point of that item, and the agent is sent there.
  void SetNewWayId(int index);
  /// Knocked down: the agent hands the body to physics and "Hit" is set until a ground check
  /// finds something under the bot that is neither a contestant nor tagged "Invicible". Up
  /// again on ground the navmesh does not cover, the bot walks back onto the nearest navmesh.
  void DeactiveControl() override;
  /// Makes for point instead of the way for the next seconds (game seconds).
  void Dodge(const engine::Vec3& point, float seconds);
  /// The current way point counts as reached: on to the next way item, or, after the last,
  /// stay where the bot is; a way point with a way stop (IWayStop) may take the bot over
  /// first. Nothing for HexFloor bots or a bot held at a stop.
  void WayPointReached();
  /// Handed back by a way stop: on to the next way item if the stop took the bot past its way
  /// point (arrived), otherwise a fresh way point of the same item.
  void LeaveWayStop(bool arrived);

  void Start() override;
  void Update() override;
  /// The hand-over between agent and body and the stuck test (BaseOnVelocity).
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void PickNextWayPoint();
  void GoToNextWayItem();
  void MoveToWayPoint();
  void UpdateWayPoint();
  void ChooseHexDestination();
  void MoveToHexDestination();
  void FallOutCheck();
  void HandOver();
  engine::Routine GroundCheck();
  void GetUp();
  /// One frame of the walk back onto the navmesh; the agent takes over once it can.
  void WalkBackToMesh();
  /// Something under the bot that is not a contestant and not tagged "Invicible".
  bool OnGround() const;
  /// The collider first hit by a ray from 1 m above the bot straight down, within length metres.
  engine::Collider* FloorBelow(float length) const;
  bool AgentOn() const;
  /// The animator's Speed is already the running pace (or there is no animator to tell).
  bool Running() const;
  /// Where the agent should head now: the dodge point while a dodge holds, else targetPoint.
  engine::Vec3 Goal() const;
  /// The agent still heads for what the last SendAgent gave it for Goal(): sending it again
  /// would change nothing.
  bool DestinationSent() const;
  /// Switches the agent; switched on, it stays on only if it stands on the navmesh. Whether it
  /// is on now.
  bool SetAgent(bool on);
  void SendAgent();
  void SetSpeed(float value);
  void SetHit(bool value);

  /// What the last accepted SendAgent sent: the target, the destination the agent took for it
  /// and the navmesh version then.
  bool sent_ = false;
  engine::Vec3 sentTarget_{0.0f};
  engine::Vec3 sentDestination_{0.0f};
  uint64_t sentNavMesh_ = 0;
};
