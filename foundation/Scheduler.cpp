/*
 * Starts a delay on each enabling, then deactivates or destroys the object.
 */
#include "foundation/Scheduler.h"

#include "foundation/Delegate.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"

namespace Tavi {

HR_REGISTER_COMPONENT(Scheduler, "Scheduler")

void Scheduler::OnEnable() {
  // The event is read only when the callback runs, so a change during the delay still counts.
  Delegate::Schedule(this, scheduler.time, [this] { HandleSchedulerEvent(); });
}

void Scheduler::HandleSchedulerEvent() {
  switch (scheduler.Event) {
    case Event::Destroy:
      engine::Destroy(gameObject());
      break;
    case Event::Deactive:
      gameObject()->SetActive(false);
      break;
  }
}

}  // namespace Tavi
