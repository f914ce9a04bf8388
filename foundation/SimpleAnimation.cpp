/*
 * Plays a list of frames by moving an index through it. OnEnable sets the start frame and the
 * clock, Update decides whether a step is due, and Step moves the index, reports end frames and
 * then calls OnFrameChange, where a derived class shows CurrentSprite.
 */
#include "foundation/SimpleAnimation.h"

#include "platform/core/Time.h"

namespace Tavi {

void SimpleAnimation::Stop() {
  playing = false;
  ResetFrame();
}

void SimpleAnimation::Restart() {
  ResetFrame();
  // The action runs before playing is set, so a Pause inside it does not hold.
  if (restart_) restart_();
  playing = true;
}

void SimpleAnimation::ResetFrame() {
  // With no frames, reverse gives -1, which CurrentSprite answers with null.
  currentFrame = Reverse ? static_cast<int>(Frames.size()) - 1 : 0;
}

void SimpleAnimation::OnEnable() {
  playing = playOnEnable;
  lastStep = engine::Time::realtimeSinceStartup();
  ResetFrame();
}

void SimpleAnimation::Update() {
  if (!playing || frameRate <= 0 || Frames.empty()) return;
  const double now = engine::Time::realtimeSinceStartup();
  // At 12 frames per second a step is due 1/12 s after the last one. lastStep then takes the
  // current time, so a long frame costs one step and is not caught up.
  if (now - 1.0 / frameRate < lastStep) return;
  lastStep = now;
  Step();
}

void SimpleAnimation::Step() {
  const int count = static_cast<int>(Frames.size());
  if (count == 0) return;
  const int last = count - 1;
  if (Reverse) {
    currentFrame = currentFrame - 1 < 0 ? last : currentFrame - 1;
  } else {
    currentFrame = currentFrame + 1 >= count ? 0 : currentFrame + 1;
  }
  if (currentFrame == 0 || currentFrame == last) {
    if (complete_) complete_();
    if (!Loop) playing = false;
  }
  OnFrameChange();
}

engine::Sprite* SimpleAnimation::CurrentSprite() const {
  if (currentFrame < 0 || currentFrame >= static_cast<int>(Frames.size())) return nullptr;
  return Frames[static_cast<size_t>(currentFrame)].get();
}

}  // namespace Tavi
