/*
 * Queues input and later replays it in arrival order as calls on PointerHandler components. A
 * press looks up its press and drag handlers once and stores them per pointer id; moves and the
 * release use that record, so a gesture stays with the controls it began on. Text and keys go to
 * the selected component instead. Stored handlers pass through AsHandler before pointer, text and
 * key calls, because they may have been disabled since they were found.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/World.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"

namespace engine {

void EventSystem::PointerDown(Vec2 p, int id) {
  queue_.push_back({Event::Down, id, p, {}, {}});
}
void EventSystem::PointerMove(Vec2 p, int id) {
  queue_.push_back({Event::Move, id, p, {}, {}});
}
void EventSystem::PointerUp(Vec2 p, int id) {
  queue_.push_back({Event::Up, id, p, {}, {}});
}
void EventSystem::Wheel(Vec2 steps) {
  queue_.push_back({Event::Wheel, 0, steps, {}, {}});
}
void EventSystem::Text(std::string utf8) {
  queue_.push_back({Event::Text, 0, {}, std::move(utf8), {}});
}
void EventSystem::Key(UiKey key) {
  queue_.push_back({Event::Key, 0, {}, {}, key});
}

void EventSystem::Tap(Vec2 p, int id) {
  PointerDown(p, id);
  PointerUp(p, id);
}

void EventSystem::ProcessEvents() {
  if (queue_.empty()) return;
  // The queue is emptied before dispatch, so an event queued by a handler waits for the next
  // ProcessEvents call instead of changing the list being walked.
  const std::vector<Event> events = std::move(queue_);
  queue_.clear();
  for (const Event& e : events)
    Dispatch(e);
}

void EventSystem::Dispatch(const Event& e) {
  switch (e.kind) {
    case Event::Down:
      return HandleDown(e);
    case Event::Move:
      return HandleMove(e);
    case Event::Up:
      return HandleUp(e);
    case Event::Wheel: {
      PointerEvent pe;
      pe.position = pointerPosition_;
      // For a wheel event the position field carries the steps; the place comes from the last
      // recorded pointer position.
      pe.scrollDelta = e.position;
      Ref<Component> target = FindHandler(ObjectAt(pointerPosition_), PointerHandler::kScroll);
      if (PointerHandler* h = AsHandler(target)) h->OnScroll(pe);
      return;
    }
    case Event::Text:
      if (PointerHandler* h = AsHandler(selected_)) h->OnTextInput(e.text);
      return;
    case Event::Key:
      if (PointerHandler* h = AsHandler(selected_)) h->OnKey(e.key);
      return;
  }
}

// [SECTION] Pointer gestures -------------------------------------------------------------------

void EventSystem::HandleDown(const Event& e) {
  Pointer& p = pointers_[e.pointerId];
  p = Pointer{};
  p.position = p.pressPosition = e.position;
  p.eligibleForClick = true;
  // The entry made above already counts, so a size of 1 means that no other pointer is down.
  if (e.pointerId == 0 || pointers_.size() == 1) pointerPosition_ = e.position;
  GameObject* hit = ObjectAt(e.position);
  p.press = FindHandler(hit, PointerHandler::kPress);
  p.drag = FindHandler(hit, PointerHandler::kDrag);
  // A press that finds no select handler passes null, which clears the selection.
  SetSelected(FindHandler(hit, PointerHandler::kSelect));

  PointerEvent pe;
  pe.pointerId = e.pointerId;
  pe.position = pe.pressPosition = e.position;
  if (PointerHandler* h = AsHandler(p.press)) h->OnPointerDown(pe);
  // With dragging set here, HandleMove skips its threshold branch, and with it the step that takes
  // the press away.
  if (PointerHandler* d = AsHandler(p.drag); d && d->dragStartsAtOnce()) {
    p.dragging = true;
    d->OnBeginDrag(pe);
  }
}

void EventSystem::HandleMove(const Event& e) {
  if (e.pointerId == 0) pointerPosition_ = e.position;
  auto it = pointers_.find(e.pointerId);
  if (it == pointers_.end()) return;  // hovering: nothing is pressed
  Pointer& p = it->second;
  PointerEvent pe;
  pe.pointerId = e.pointerId;
  pe.position = e.position;
  // Must be computed before p.position is overwritten below, or it would be zero.
  pe.delta = e.position - p.position;
  pe.pressPosition = p.pressPosition;
  p.position = e.position;
  PointerHandler* drag = AsHandler(p.drag);
  if (!drag) return;
  // Measured from the press point, so slow moves add up: with a threshold of 10, stops at 4 and 8
  // pixels do nothing and 12 starts the drag, whose first delta is 4.
  if (!p.dragging && glm::length(e.position - p.pressPosition) >= dragThreshold) {
    p.dragging = true;
    drag->OnBeginDrag(pe);
    // The drag takes the gesture from a different pressed control: it is released, unclicked.
    if (p.press.object() != p.drag.object()) {
      if (PointerHandler* press = AsHandler(p.press)) press->OnPointerUp(pe);
      // With press cleared, HandleUp sends neither a second OnPointerUp nor a click.
      p.press.reset();
      p.eligibleForClick = false;
    }
  }
  if (p.dragging) drag->OnDrag(pe);
}

void EventSystem::HandleUp(const Event& e) {
  if (e.pointerId == 0) pointerPosition_ = e.position;
  auto it = pointers_.find(e.pointerId);
  if (it == pointers_.end()) return;
  // Copied because the erase destroys the stored record; the handlers below then run with this
  // pointer no longer listed as pressed.
  const Pointer p = it->second;
  pointers_.erase(it);
  PointerEvent pe;
  pe.pointerId = e.pointerId;
  pe.position = e.position;
  pe.delta = e.position - p.position;
  pe.pressPosition = p.pressPosition;
  if (PointerHandler* press = AsHandler(p.press)) {
    press->OnPointerUp(pe);
    // A click when released over the same control it went down on.
    if (p.eligibleForClick &&
        FindHandler(ObjectAt(e.position), PointerHandler::kPress) == p.press.object()) {
      // The lookup climbs from whatever lies under the release point, so letting go over another
      // child of the control still clicks it, unless a nearer press handler is found.
      press->OnPointerClick(pe);
    }
  }
  if (PointerHandler* drag = AsHandler(p.drag); drag && p.dragging) drag->OnEndDrag(pe);
}

// [SECTION] Selection and hit testing ----------------------------------------------------------

void EventSystem::SetSelected(Component* component) {
  if (selected_.get() == component) return;
  Ref<Component> old = selected_;
  selected_ = component;
  // Cast directly instead of through AsHandler, so an element that has been disabled still gets
  // OnDeselect. By now selected_ already holds the new element.
  if (auto* h = dynamic_cast<PointerHandler*>(old.get())) h->OnDeselect();
  if (PointerHandler* h = AsHandler(selected_)) h->OnSelect();
}

GameObject* EventSystem::ObjectAt(Vec2 position) {
  Graphic* g = World::Current().GetSystem<UiSystem>().Raycast(position);
  return g ? g->gameObject() : nullptr;
}

bool EventSystem::IsPointerOverUI(Vec2 position) {
  return ObjectAt(position) != nullptr;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 position) {
  return World::Current().GetSystem<UiSystem>().RaycastAll(position);
}

// Climbs from object to the root and returns the first active component whose handledEvents has
// the kind bit. Each kind is searched separately, so one touch can press a button and drag a
// scroll area above it.
Component* EventSystem::FindHandler(GameObject* object, int kind) {
  for (GameObject* o = object; o; o = o->parentObject()) {
    for (const auto& c : o->components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && (h->handledEvents() & kind))
        return c.get();
    }
  }
  return nullptr;
}

PointerHandler* EventSystem::AsHandler(const Ref<Component>& component) {
  Component* c = component.get();
  if (!c || !c->isActiveAndEnabled()) return nullptr;
  return dynamic_cast<PointerHandler*>(c);
}

}  // namespace engine
