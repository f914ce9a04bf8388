#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/Ref.h"

namespace engine {

/// Base of everything the engine can name, destroy and reference: game objects, components and
/// data assets.
class Object {
 public:
  Object();
  virtual ~Object();
  /// A copy is a new object: it gets its own liveness, never the original's.
  Object(const Object& other);
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  /// Shared liveness handed to every Ref naming this object.
  const std::shared_ptr<Anchor>& anchor() const { return anchor_; }

 protected:
  /// Marks the object dead for every Ref; called once its destruction is carried out.
  void Invalidate() { anchor_->target = nullptr; }

 private:
  std::string name_;
  std::shared_ptr<Anchor> anchor_;
};

template <class T>
template <class U>
void Ref<T>::Reset(U* target) {
  if (!target) {
    reset();
    return;
  }
  const Object* object;
  if constexpr (std::is_base_of_v<Object, U>) {
    object = static_cast<const Object*>(target);
  } else {
    object = dynamic_cast<const Object*>(target);  // an interface: find the object behind it
  }
  if (!object) {
    reset();
    return;
  }
  ptr_ = target;
  anchor_ = object->anchor();
}

}  // namespace engine
