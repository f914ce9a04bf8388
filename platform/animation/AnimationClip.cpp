#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// Slope of the curve at key i, from its neighbours. A looping clip's first and last keys
/// stand for the same moment, so at the seam the neighbour comes from the other end (shifted
/// by the change over one loop, so that a spin from 0 to 360 keeps turning); a clip that does
/// not loop is flat at its ends.
Vec3 Tangent(const std::vector<ClipKey>& k, size_t i, bool loop, float length) {
  const size_t n = k.size();
  const bool first = i == 0;
  const bool last = i + 1 == n;
  if ((first || last) && (!loop || n < 3)) return Vec3(0.0f);
  const Vec3 perLoop = k[n - 1].value - k[0].value;
  float tBefore, tAfter;
  Vec3 vBefore, vAfter;
  if (first) {
    tBefore = k[n - 2].time - length;
    vBefore = k[n - 2].value - perLoop;
  } else {
    tBefore = k[i - 1].time;
    vBefore = k[i - 1].value;
  }
  if (last) {
    tAfter = k[1].time + length;
    vAfter = k[1].value + perLoop;
  } else {
    tAfter = k[i + 1].time;
    vAfter = k[i + 1].value;
  }
  const float dt = tAfter - tBefore;
  if (dt <= 1e-6f) return Vec3(0.0f);
  return (vAfter - vBefore) / dt;
}

}  // namespace

float AnimationClip::ClipTime(float seconds) const {
  if (length <= 0.0f) return 0.0f;
  if (!loop) return std::clamp(seconds, 0.0f, length);
  float t = std::fmod(seconds, length);
  if (t < 0.0f) t += length;
  return t;
}

Vec3 AnimationClip::Sample(const ClipCurve& curve, float t) const {
  const std::vector<ClipKey>& k = curve.keys;
  if (k.empty()) return Vec3(0.0f);
  if (t <= k.front().time) return k.front().value;
  if (t >= k.back().time) return k.back().value;
  const auto after = std::upper_bound(
      k.begin(), k.end(), t, [](float time, const ClipKey& key) { return time < key.time; });
  const size_t i1 = static_cast<size_t>(after - k.begin());
  const size_t i0 = i1 - 1;
  const ClipKey& a = k[i0];
  const ClipKey& b = k[i1];
  const float span = b.time - a.time;
  if (span <= 1e-6f) return b.value;
  const float u = (t - a.time) / span;
  if (curve.interpolation == CurveInterpolation::Linear) return a.value + (b.value - a.value) * u;
  // Cubic Hermite between the two keys.
  const Vec3 m0 = Tangent(k, i0, loop, length) * span;
  const Vec3 m1 = Tangent(k, i1, loop, length) * span;
  const float u2 = u * u;
  const float u3 = u2 * u;
  return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * m0 + (-2 * u3 + 3 * u2) * b.value +
         (u3 - u2) * m1;
}

}  // namespace engine
