/*
 * Builds objects around a Transform that is the first component, and passes activation and added
 * components to the world once the object is live. Before that only the flag and the list change.
 */
#include "platform/core/GameObject.h"

#include "platform/core/World.h"

namespace engine {

GameObject::GameObject(World* world, std::string name) : world_(world) {
  set_name(std::move(name));
  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = this;
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
  // Components are invalidated while still allocated: components_ is freed only after this body
  // has run.
  for (auto& c : components_)
    c->Invalidate();
  Invalidate();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (live_) world_->SetObjectActive(this, active);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // The owner is set before the world hears of the component, so its first lifecycle calls can
  // already reach their object.
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  if (live_) world_->AddComponentToLiveObject(raw);
  return raw;
}

int GameObject::childCount() const {
  return transform_->childCount();
}
GameObject* GameObject::child(int index) const {
  return transform_->GetChild(index)->gameObject();
}
GameObject* GameObject::parentObject() const {
  return transform_->parent() ? transform_->parent()->gameObject() : nullptr;
}

void SetShown(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

void SetShown(Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}

}  // namespace engine
