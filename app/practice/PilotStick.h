#pragma once

#include "platform/core/Math.h"

namespace app {

// How the practice pilots steer: they hold the "Player" joystick of the input layer as a thumb
// would, so the contestant reads the same value from them as from a finger, keys or a gamepad.

/// The joystick deflection (unit length) that walks a contestant along a flat world direction
/// seen through a camera with these axes: the inverse of the player's camera-relative steering
/// (joystick up is the camera's up axis laid flat, or its forward axis for a level camera).
engine::Vec2 StickFor(const engine::Vec3& heading, const engine::Vec3& cameraRight,
                      const engine::Vec3& cameraUp, const engine::Vec3& cameraForward);
/// StickFor through the main camera (the heading's x and z without one).
engine::Vec2 StickThroughMainCamera(const engine::Vec3& heading);
/// Holds the "Player" joystick at axes (at most 1 long) from now on.
void HoldStick(const engine::Vec2& axes);
/// Holds the "Player" joystick all the way toward the flat world direction seen through the
/// main camera; returns false, holding nothing, when the direction gives no way to steer.
bool HoldStickToward(const engine::Vec3& direction);
/// Lets the "Player" joystick go: the keys and the gamepad drive it again.
void ReleaseStick();

/// A pilot's thumb on the "Player" joystick: steers it toward a flat world direction and lets
/// it go, touching the joystick only while it holds it so that keys and a gamepad are left alone.
class PilotStick {
 public:
  /// Holds the stick toward direction through the main camera, or lets go when it gives no way.
  void Steer(const engine::Vec3& direction);
  /// Lets the stick go if this thumb holds it.
  void Release();

 private:
  bool holding_ = false;
};

}  // namespace app
