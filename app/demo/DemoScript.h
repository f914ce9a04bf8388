#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace app {

/// Holds on-screen joysticks as a finger would, on a timetable: each step pushes one named
/// joystick ("Player", "Rotate") to its axes from `at` for `seconds` (game seconds since the
/// scene started). Between steps the joysticks it drives are let go. Tours of demo scenes and
/// their screenshots use it.
class DemoScript : public engine::Component {
  HR_COMPONENT(DemoScript)

  struct Step {
    float at = 0.0f;
    float seconds = 1.0f;
    std::string joystick = "Player";
    engine::Vec2 axes{0.0f};
    template <class V>
    void Reflect(V& v) {
      v("at", at);
      v("seconds", seconds);
      v("joystick", joystick);
      v("axes", axes);
    }
  };
  std::vector<Step> steps;

  template <class V>
  void Reflect(V& v) {
    v("steps", steps);
  }

  void Start() override;
  /// Early in the frame's updates, so the contestant and the camera read this frame's sticks.
  void Update() override;
  void FixedUpdate() override;

 private:
  void Drive();
  double start_ = 0.0;
};

}  // namespace app
