#pragma once

// Usage: a frame-by-frame picture animation on an object; the variants show the frames on an
// interface image (ImageAnimation) or as the main texture of a mesh's material (MeshAnimation).
//
//   { "type": "ImageAnimation", "frameRate": 12, "Loop": true,
//     "Frames": [ { "asset": "pictures/coin_0.png" }, { "asset": "pictures/coin_1.png" } ] }
//
// Steps come on real time (a paused game does not hold them), at most one per frame.

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

namespace Tavi {

class SimpleAnimation : public engine::Component {
 public:
  using Action = std::function<void()>;

  /// Frames per second.
  int frameRate = 12;
  /// Start playing whenever the component is enabled.
  bool playOnEnable = true;
  /// Keep playing after reaching an end frame.
  bool Loop = false;
  /// Run from the last frame to the first.
  bool Reverse = false;
  bool playing = false;
  int currentFrame = 0;
  /// Real time of the last step, in seconds since start.
  double lastStep = 0.0;
  std::vector<engine::Ref<engine::Sprite>> Frames;

  template <class V>
  void ReflectAnimation(V& v) {
    v("frameRate", frameRate);
    v("playOnEnable", playOnEnable);
    v("Loop", Loop);
    v("Reverse", Reverse);
    v("Frames", Frames);
  }

  void Play() { playing = true; }
  void Pause() { playing = false; }
  /// Stops and goes back to the first frame (the last one in reverse).
  void Stop();
  /// Back to the first frame, the restart action, and playing.
  void Restart();
  void ResetFrame();
  /// Run each time an end frame (0 or the last) is reached.
  void OnComplete(Action action) { complete_ = std::move(action); }
  void OnRestart(Action action) { restart_ = std::move(action); }
  /// One frame on, wrapping at the ends; then the completion check and the frame shown.
  void Step();

  void OnEnable() override;
  void Update() override;

 protected:
  /// Shows Frames[currentFrame].
  virtual void OnFrameChange() = 0;
  engine::Sprite* CurrentSprite() const;

 private:
  Action complete_;
  Action restart_;
};

}  // namespace Tavi
