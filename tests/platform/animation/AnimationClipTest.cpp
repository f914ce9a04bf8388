/*
 * Samples two hand-made curves through a clip that supplies only the length and the loop flag,
 * first looping and then holding, to pin down interpolation between keys and time past the end.
 */
#include <gtest/gtest.h>

#include "platform/animation/AnimationClip.h"

using namespace engine;

namespace {

TEST(AnimationClipTest, CurvesPassThroughTheirKeysAndLoopOrHold) {
  AnimationClip clip;
  clip.length = 2.0f;
  clip.loop = true;
  ClipCurve smooth{0,
                   ClipProperty::Position,
                   CurveInterpolation::Smooth,
                   {{0.0f, Vec3(0)}, {1.0f, Vec3(0, 2, 0)}, {2.0f, Vec3(0)}}};
  ClipCurve linear{1,
                   ClipProperty::Rotation,
                   CurveInterpolation::Linear,
                   {{0.0f, Vec3(0)}, {2.0f, Vec3(0, 360, 0)}}};
  EXPECT_EQ(clip.Sample(smooth, 1.0f), Vec3(0, 2, 0)) << "through the key";
  EXPECT_NEAR(clip.Sample(smooth, 0.5f).y, 1.0f, 1e-5) << "symmetric between symmetric keys";
  EXPECT_GT(clip.Sample(smooth, 0.75f).y, 1.5f) << "smooth, not straight";
  // Angles are interpolated as numbers: a quarter of 360 is 90. As quaternions, 0 and 360 degrees
  // are the same pose and the spin would vanish.
  EXPECT_NEAR(clip.Sample(linear, 0.5f).y, 90.0f, 1e-4) << "a spin beyond half a turn";
  EXPECT_NEAR(clip.ClipTime(5.0f), 1.0f, 1e-5) << "looping wraps";
  // Across the seam the looping curve goes on smoothly: equal slopes on both sides.
  const float before = clip.Sample(smooth, 1.999f).y - clip.Sample(smooth, 1.998f).y;
  // Straight segments would give -0.002 before the seam and +0.002 after it, far outside the
  // tolerance.
  const float after = clip.Sample(smooth, 0.002f).y - clip.Sample(smooth, 0.001f).y;
  EXPECT_NEAR(before, after, 1e-4);
  clip.loop = false;
  EXPECT_NEAR(clip.ClipTime(5.0f), 2.0f, 1e-5) << "a clip that does not loop holds its end";
  EXPECT_NEAR(clip.Sample(smooth, 0.001f).y, 0.0f, 1e-4) << "and starts flat";
}

}  // namespace
