/*
 * Draws all values from one shared Mersenne Twister that starts with seed 1. Each draw advances
 * that engine, so a result depends on the seed and on how many draws came before it, including
 * those made through engine().
 */
#include "platform/core/Random.h"

#include <cmath>

namespace engine {

namespace {
std::mt19937 gEngine{1};

float Unit() {
  // 24 random bits: every float in [0, 1] with equal spacing, 1 included.
  return static_cast<float>(gEngine() >> 8) / static_cast<float>((1u << 24) - 1);
}
}  // namespace

void Random::InitState(uint32_t seed) { gEngine.seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint32_t span = static_cast<uint32_t>(maxExclusive - minInclusive);
  // Range(3, 7) has span 4, so a draw of 10 gives 3 + 10 % 4 = 5.
  return minInclusive + static_cast<int>(gEngine() % span);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Unit();
}

float Random::value() { return Unit(); }

Vec3 Random::insideUnitSphere() {
  for (;;) {
    Vec3 p(Unit() * 2 - 1, Unit() * 2 - 1, Unit() * 2 - 1);
    // Points of the cube outside the sphere are drawn again, which keeps the density even but
    // makes the number of draws vary.
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vec2 Random::insideUnitCircle() {
  for (;;) {
    Vec2 p(Unit() * 2 - 1, Unit() * 2 - 1);
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Color ColorFromHSV(float h, float s, float v) {
  // Hue wraps round, so 1.25 counts as 0.25. With s = v = 1 that gives hp = 1.5, c = 1, x = 0.5
  // and the colour (0.5, 1, 0).
  h = h - std::floor(h);
  const float c = v * s;
  const float hp = h * 6.0f;
  const float x = c * (1.0f - std::abs(std::fmod(hp, 2.0f) - 1.0f));
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hp) % 6) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
  }
  const float m = v - c;
  return {r + m, g + m, b + m, 1.0f};
}

Color Random::ColorHSV(float hueMin, float hueMax, float satMin, float satMax, float valMin,
                       float valMax) {
  const float h = Range(hueMin, hueMax);
  const float s = Range(satMin, satMax);
  const float v = Range(valMin, valMax);
  return ColorFromHSV(h, s, v);
}

// Takes a single draw from the shared engine, however much the new generator is used.
std::mt19937 Random::NewGenerator() { return std::mt19937(gEngine()); }

std::mt19937& Random::engine() { return gEngine; }

}  // namespace engine
