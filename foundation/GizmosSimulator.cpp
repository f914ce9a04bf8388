#include "foundation/GizmosSimulator.h"

namespace Tavi {

namespace {

/// The drawing action of a shape. The platform draws no debug shapes, so it has nothing to do.
std::function<void()> NoShape() {
  return [] {};
}

}  // namespace

void GizmosSimulator::DrawSphere(const engine::Vec3& /*position*/, float /*size*/,
                                 const engine::Color& color, float duration) {
  Draw(NoShape(), color, duration);
}

void GizmosSimulator::DrawWireSphere(const engine::Vec3& /*position*/, float /*size*/,
                                     const engine::Color& color, float duration) {
  Draw(NoShape(), color, duration);
}

void GizmosSimulator::DrawCube(const engine::Vec3& /*center*/, const engine::Vec3& /*size*/,
                               const engine::Color& color, float duration) {
  Draw(NoShape(), color, duration);
}

void GizmosSimulator::DrawWireCube(const engine::Vec3& /*center*/, const engine::Vec3& /*size*/,
                                   const engine::Color& color, float duration) {
  Draw(NoShape(), color, duration);
}

void GizmosSimulator::DrawLine(const engine::Vec3& /*from*/, const engine::Vec3& /*to*/,
                               const engine::Color& color, float duration) {
  Draw(NoShape(), color, duration);
}

void GizmosSimulator::DrawRay(const engine::Vec3& /*origin*/, const engine::Vec3& /*direction*/,
                              const engine::Color& color, float duration) {
  Draw(NoShape(), color, duration);
}

void GizmosSimulator::Draw(std::function<void()> /*drawing*/, const engine::Color& /*color*/,
                           float /*duration*/) {}

}  // namespace Tavi
