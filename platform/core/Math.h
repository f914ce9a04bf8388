#pragma once

// Vector and rotation types of the engine. Positions are in metres, angles at interfaces in
// degrees. Axes: +X right, +Y up, +Z forward (a left-handed frame; the renderer mirrors it).
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};

/// The rotation that applies z, then x, then y (degrees), the usual order for game euler angles.
Quat QuatFromEuler(const Vec3& degrees);
/// Euler angles in degrees, each in [0, 360), that QuatFromEuler turns back into q.
Vec3 EulerFromQuat(const Quat& q);
/// The rotation whose forward (+Z) looks along forward, with up as close to upwards as possible.
/// A zero forward gives the identity.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
/// Rotation of angle degrees around axis.
Quat AngleAxis(float degrees, const Vec3& axis);
/// Rotates from towards to by at most maxDegrees.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
/// Angle in degrees between two rotations.
float Angle(const Quat& a, const Quat& b);

/// Colour with components in [0, 1].
struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  bool operator==(const Color&) const = default;
  static Color Lerp(const Color& a, const Color& b, float t);
};

float Clamp01(float v);
float Lerp(float a, float b, float t);
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
/// Vector length of v with y ignored.
float HorizontalLength(const Vec3& v);

}  // namespace engine
