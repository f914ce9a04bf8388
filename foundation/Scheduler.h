#pragma once

#include "platform/core/Component.h"

namespace Tavi {

/// Deactivates or destroys its own object a set time after each enabling, in real seconds.
class Scheduler : public engine::Component {
  HR_COMPONENT(Scheduler)

  /// What happens when the delay is over.
  enum class Event { Deactive = 0, Destroy = 1 };

  struct Data {
    /// Real seconds after each enabling.
    float time = 0.0f;
    Scheduler::Event Event = Scheduler::Event::Deactive;

    template <class V>
    void Reflect(V& v) {
      v("time", time);
      v("Event", Event);
    }
  };

  /// Set per object in level or template data; the code never writes it.
  Data scheduler;

  template <class V>
  void Reflect(V& v) {
    v("scheduler", scheduler);
  }

  /// Arms the delay again on every enabling.
  void OnEnable() override;
  /// Destroy destroys the object, Deactive deactivates it, any other value does nothing.
  void HandleSchedulerEvent();
};

}  // namespace Tavi
