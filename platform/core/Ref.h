#pragma once

#include <memory>

namespace engine {

class Object;

/// Liveness of one engine object, shared by every Ref to it. Cleared when the object is destroyed.
struct Anchor {
  Object* target = nullptr;
};

/// Type-independent part of a Ref: the object it names and whether that object still lives.
class RefBase {
 public:
  /// The named object, or null once it is destroyed (or if nothing was ever named).
  Object* object() const { return anchor_ ? anchor_->target : nullptr; }
  explicit operator bool() const { return object() != nullptr; }

 protected:
  RefBase() = default;
  explicit RefBase(std::shared_ptr<Anchor> anchor) : anchor_(std::move(anchor)) {}
  std::shared_ptr<Anchor> anchor_;
};

/// A reference to an engine object or component that may outlive it: it reads as absent
/// once its target has been destroyed, including by a scene load. This is the only way to keep
/// hold of another object across frames; raw pointers are for the current call only.
template <class T>
class Ref : public RefBase {
 public:
  using element_type = T;
  Ref() = default;
  Ref(std::nullptr_t) {}
  /// T may be an interface of an object (not itself an engine Object): the pointer is kept
  /// alongside the object's anchor.
  template <class U>
  Ref(U* target) {
    Reset(target);
  }
  template <class U>
  Ref(const Ref<U>& other) {
    if (U* p = other.get()) Reset(p);
  }

  T* get() const { return object() ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return object() == other.object();
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }

  void reset() {
    anchor_.reset();
    ptr_ = nullptr;
  }

  /// Points the reference at target (any engine Object that is or has a T).
  template <class U>
  void Reset(U* target);

 private:
  T* ptr_ = nullptr;
};

}  // namespace engine
