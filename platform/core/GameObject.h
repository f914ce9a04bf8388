#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

class Component;
class Transform;
class World;

/// An object of a scene: a name, a tag, an active flag, a Transform and components.
/// Created through the World (scene loads, Instantiate, World::CreateGameObject); destroyed
/// through Destroy, which takes effect at the end of the frame.
class GameObject final : public Object {
 public:
  ~GameObject() override;
  GameObject(const GameObject&) = delete;

  Transform* transform() const { return transform_; }
  World* world() const { return world_; }

  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activating calls Awake (first time) and OnEnable down the tree; deactivating calls
  /// OnDisable and stops the routines of every component below.
  void SetActive(bool active);

  /// Adds a component. On an active, live object its Awake and OnEnable run at once.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AddComponent(std::unique_ptr<Component> component);

  /// First component of type T on this object (Transform included), or null.
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  /// This object and its descendants, depth first; inactive objects only if asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  /// This object and its ancestors, nearest first.
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponentsInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Hierarchy shortcuts (the Transform holds the hierarchy).
  int childCount() const;
  GameObject* child(int index) const;
  GameObject* parentObject() const;

  /// Set for objects kept through scene loads (DontDestroyOnLoad; applies to the root).
  bool survivesSceneLoad() const { return survivesSceneLoad_; }
  /// Templates (prefab assets) are never brought to life; they are only copied.
  bool isTemplate() const { return isTemplate_; }
  /// Live objects take part in frames; objects being built by a load or copy are not live yet.
  bool isLive() const { return live_; }
  /// Requested to be destroyed at the end of this frame.
  bool isBeingDestroyed() const { return pendingDestroy_; }

 private:
  friend class World;
  friend class Transform;
  explicit GameObject(World* world, std::string name);

  World* world_ = nullptr;
  Transform* transform_ = nullptr;
  std::string tag_ = "Untagged";
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool survivesSceneLoad_ = false;
  bool isTemplate_ = false;
  bool live_ = false;
  bool pendingDestroy_ = false;
  bool dead_ = false;
};

/// Activates or deactivates o; nothing for none (a scene reference left unset).
void SetShown(GameObject* o, bool shown);
/// Activates or deactivates the object of component c; nothing for none.
void SetShown(Component* c, bool shown);

}  // namespace engine

#include "platform/core/Component.h"
#include "platform/core/ComponentTypes.h"
#include "platform/core/Transform.h"

namespace engine {

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* t = ComponentTypes::Cast<T>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (auto* t = ComponentTypes::Cast<T>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_ && live_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (int i = 0, n = childCount(); i < n; ++i) {
    if (T* t = child(i)->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_ && live_) return out;
  for (T* t : GetComponents<T>())
    out.push_back(t);
  for (int i = 0, n = childCount(); i < n; ++i) {
    for (T* t : child(i)->GetComponentsInChildren<T>(includeInactive))
      out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* g = this; g; g = g->parentObject()) {
    if (T* found = g->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent() const {
  std::vector<T*> out;
  for (const GameObject* g = this; g; g = g->parentObject()) {
    for (T* found : g->GetComponents<T>())
      out.push_back(found);
  }
  return out;
}

}  // namespace engine
