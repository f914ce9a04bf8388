#include "platform/animation/ConveyorLoopMover.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"

namespace engine {

HR_REGISTER_COMPONENT(ConveyorLoopMover, "ConveyorLoopMover")

namespace {

constexpr float kPi = 3.14159265358979f;

Quat TurnAboutRight(float degrees) {
  return AngleAxis(degrees, kRight);
}

/// A normalized linear blend of two rotations, taken as given (no shortest-way flip), so that
/// the turn from 180 degrees to 360 keeps going the same way round.
Quat Nlerp(const Quat& a, const Quat& b, float t) {
  return glm::normalize(a * (1.0f - t) + b * t);
}

}  // namespace

ConveyorLoopMover::Geometry ConveyorLoopMover::ComputeGeometry() const {
  Geometry g;
  g.straight = length - 2.0f * radius;
  g.perimeter = 2.0f * kPi * radius + 2.0f * g.straight;
  g.c1 = g.straight / g.perimeter;
  g.c2 = (kPi * radius + g.straight) / g.perimeter;
  g.c3 = (kPi * radius + 2.0f * g.straight) / g.perimeter;
  Vec3 centre{0.0f};
  Vec3 forward = kForward;
  if (const Transform* parent = transform()->parent()) {
    centre = parent->position();
    forward = parent->forward();
  }
  const float halfRun = length / 2.0f - radius;
  g.back = centre - forward * halfRun;
  g.front = centre + forward * halfRun;
  return g;
}

void ConveyorLoopMover::Place() {
  const Geometry g = ComputeGeometry();
  const float p = progress;
  Transform* t = transform();
  if (p < g.c1) {
    t->set_localRotation(TurnAboutRight(0.0f));
    t->set_position(g.back + (g.front - g.back) * (g.c1 > 0.0f ? p / g.c1 : 0.0f));
  } else if (p < g.c2) {
    // The front turn stops a degree short of the half turn so the blend knows its way round.
    const float f = (p - g.c1) / (g.c2 - g.c1);
    t->set_localRotation(Nlerp(TurnAboutRight(0.0f), TurnAboutRight(179.0f), f));
    t->set_position(g.front);
  } else if (p < g.c3) {
    t->set_localRotation(TurnAboutRight(180.0f));
    t->set_position(g.front + (g.back - g.front) * (p - g.c2) / (g.c3 - g.c2));
  } else {
    // Back to the upright pose, by way of the second half of the turn (360 is 0).
    const float f = (p - g.c3) / (1.0f - g.c3);
    t->set_localRotation(Nlerp(TurnAboutRight(180.0f), TurnAboutRight(360.0f), f));
    t->set_position(g.back);
  }
}

void ConveyorLoopMover::Start() {
  Place();
}

void ConveyorLoopMover::Update() {
  const Geometry g = ComputeGeometry();
  if (g.perimeter > 0.0f) {
    progress = std::fmod(progress + Time::deltaTime() * speed / g.perimeter, 1.0f);
    if (progress < 0.0f) progress += 1.0f;
  }
  Place();
}

}  // namespace engine
