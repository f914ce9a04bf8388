#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace app {

/// Works a demo scene's interface on a timetable, as a finger would: each step, `at` real
/// seconds after the scene started, presses the button on the object at `press` and / or puts
/// the scroll area on the object at `scroll` at the normalised position `position`. Screenshots
/// of screens that open from a button use it.
class DemoTaps : public engine::Component {
  HR_COMPONENT(DemoTaps)

  struct Step {
    float at = 0.0f;
    std::string press;
    std::string scroll;
    engine::Vec2 position{0.0f, 1.0f};
    template <class V>
    void Reflect(V& v) {
      v("at", at);
      v("press", press);
      v("scroll", scroll);
      v("position", position);
    }
  };
  std::vector<Step> steps;

  template <class V>
  void Reflect(V& v) {
    v("steps", steps);
  }

  void Start() override;

 private:
  engine::Routine Run();
};

}  // namespace app
