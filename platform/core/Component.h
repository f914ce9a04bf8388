#pragma once

#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class FieldVisitor;
class Collision;
class Collider;

/// The per-frame calls a component class makes use of (bits of Component::framePhases).
enum FramePhase : unsigned {
  kFixedUpdatePhase = 1u << 0,
  kUpdatePhase = 1u << 1,
  kLateUpdatePhase = 1u << 2,
  kEveryFramePhase = kFixedUpdatePhase | kUpdatePhase | kLateUpdatePhase,
};

/// Base of every behaviour attached to a GameObject. Override only the calls you need.
///
/// Order for one component: Awake and OnEnable when its object comes to be active (scene load,
/// copy or activation), Start once before its first FixedUpdate or Update, then per frame
/// FixedUpdate (per fixed step), Update, LateUpdate; OnDisable when it or its object stops being
/// active; OnDestroy once its destruction is carried out at the end of the frame.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;

  /// The component's own switch. Update and friends run only while enabled and active in the
  /// hierarchy; toggling it raises OnEnable or OnDisable.
  bool enabled() const { return enabled_; }
  void set_enabled(bool value);
  /// Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const { return inLists_; }

  // Lifecycle calls made by the engine.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  /// paused is true when the application goes to the background (or loses focus).
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  /// Starts a routine owned by this component. Its first step runs inside this call, up to
  /// its first wait. Needs an active object; otherwise logs an error and returns an empty handle.
  RoutineHandle StartRoutine(Routine routine);
  /// Stops one routine (no-op for a finished or empty handle).
  void StopRoutine(RoutineHandle handle);
  /// Stops every routine this component started.
  void StopAllRoutines();

  /// Convenience lookups on the component's own object.
  template <class T>
  T* GetComponent() const;
  bool CompareTag(std::string_view tag) const;

  /// Which of FixedUpdate, Update and LateUpdate its class overrides (FramePhase bits): the
  /// world calls only those, so that thousands of scenery components cost no call a frame.
  /// HR_COMPONENT works it out for each class; a class without it gets every call.
  virtual unsigned framePhases() const { return kEveryFramePhase; }

  /// The class name under which the component type is registered (data and messages).
  virtual const char* TypeName() const { return "Component"; }
  /// A copy of this component for Instantiate; null for types that cannot be copied.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  /// Visits the serialized fields (see platform/data/Reflect.h).
  virtual void VisitFields(FieldVisitor&) {}
  /// A component without serialized fields reflects nothing.
  template <class V>
  void Reflect(V&) {}

 private:
  friend class GameObject;
  friend class World;
  friend class ComponentTypes;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool inLists_ = false;
  bool pendingDestroy_ = false;
  bool destroyCalled_ = false;
  int listIndex_ = -1;
  int phaseIndex_[3] = {-1, -1, -1};  // places in the world's lists of each frame phase
  mutable int typeNumber_ = -1;  // see ComponentTypes; never copied, a copy may be another class
};

}  // namespace engine

/// Declares the type-erased calls of a component class; put it first in the class body and
/// HR_REGISTER_COMPONENT in its source file. The class body continues as public.
#define HR_COMPONENT(Type)                                     \
 public:                                                       \
  const char* TypeName() const override;                       \
  std::unique_ptr<::engine::Component> Clone() const override; \
  void VisitFields(::engine::FieldVisitor& visitor) override;  \
  unsigned framePhases() const override {                      \
    return ::engine::FramePhasesOf<Type>(*this);               \
  }

namespace engine {

/// The frame phases class T overrides: &T::Update names Component's own function unless T or
/// a class between them declares one. An object of a class derived from T (without
/// HR_COMPONENT of its own) may override more, and gets every phase.
template <class T>
unsigned FramePhasesOf(const T& self) {
  if (typeid(self) != typeid(T)) return kEveryFramePhase;
  using Call = void (Component::*)();
  unsigned phases = 0;
  if (!std::is_same_v<decltype(&T::FixedUpdate), Call>) phases |= kFixedUpdatePhase;
  if (!std::is_same_v<decltype(&T::Update), Call>) phases |= kUpdatePhase;
  if (!std::is_same_v<decltype(&T::LateUpdate), Call>) phases |= kLateUpdatePhase;
  return phases;
}

}  // namespace engine

#include "platform/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
}  // namespace engine
