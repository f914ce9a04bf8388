#pragma once

// Field reflection. A component, config asset or record lists its serialized fields once:
//
//   template <class V> void Reflect(V& v) { v("delay", delay); v("target", target); }
//
// FieldAdapter turns those calls into calls of a FieldVisitor, the one interface behind which
// the JSON reader and writer, the reference remapping of copies and the inspector live.
// Supported field types: bool, int, unsigned, float, double, std::string, enums (as integers),
// Vec2, Vec3, Vec4, Quat (euler degrees in data), Color, Ref<T>, std::vector of any of these,
// and structs that have a Reflect of their own.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace engine {

class GameObject;

/// Type-erased access to one Ref field.
class RefSlot {
 public:
  virtual ~RefSlot() = default;
  virtual Object* get() const = 0;
  /// Points the field at target, a GameObject or a component: finds the referenced type on it.
  /// False if target has no such part.
  virtual bool Assign(Object* target) = 0;
  virtual void Clear() = 0;
  virtual std::type_index type() const = 0;
  /// Readable name of the referenced type, for messages.
  virtual std::string typeName() const = 0;
  /// A setter that stays valid as long as the field itself (the slot is a temporary).
  virtual std::function<bool(Object*)> Assigner() const = 0;
};

/// Type-erased access to one std::vector field.
class ArrayAccess {
 public:
  virtual ~ArrayAccess() = default;
  virtual size_t size() const = 0;
  virtual void resize(size_t n) = 0;
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Field(const char* name, bool& v) = 0;
  virtual void Field(const char* name, int& v) = 0;
  virtual void Field(const char* name, unsigned& v) = 0;
  virtual void Field(const char* name, float& v) = 0;
  virtual void Field(const char* name, double& v) = 0;
  virtual void Field(const char* name, std::string& v) = 0;
  virtual void Field(const char* name, Vec2& v) = 0;
  virtual void Field(const char* name, Vec3& v) = 0;
  virtual void Field(const char* name, Vec4& v) = 0;
  virtual void Field(const char* name, Quat& v) = 0;
  virtual void Field(const char* name, Color& v) = 0;
  virtual void Field(const char* name, RefSlot& ref) = 0;
  /// A nested struct: return false to skip its fields (e.g. absent in the data).
  virtual bool BeginStruct(const char* name) = 0;
  virtual void EndStruct() = 0;
  /// An array: the visitor may resize it, then visits each element with name null.
  virtual bool BeginArray(const char* name, ArrayAccess& array) = 0;
  virtual void BeginElement(size_t index) = 0;
  virtual void EndElement() = 0;
  virtual void EndArray() = 0;
};

template <class T>
class RefSlotOf final : public RefSlot {
 public:
  explicit RefSlotOf(Ref<T>& ref) : ref_(ref) {}
  Object* get() const override { return ref_.object(); }
  bool Assign(Object* target) override;
  void Clear() override { ref_.reset(); }
  std::type_index type() const override { return std::type_index(typeid(T)); }
  std::string typeName() const override;
  std::function<bool(Object*)> Assigner() const override {
    Ref<T>* field = &ref_;
    return [field](Object* target) { return RefSlotOf<T>(*field).Assign(target); };
  }

 private:
  Ref<T>& ref_;
};

template <class T>
class ArrayAccessOf final : public ArrayAccess {
 public:
  explicit ArrayAccessOf(std::vector<T>& v) : v_(v) {}
  size_t size() const override { return v_.size(); }
  void resize(size_t n) override { v_.resize(n); }

 private:
  std::vector<T>& v_;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

/// The visitor handed to Reflect: forwards each field to a FieldVisitor.
class FieldAdapter {
 public:
  explicit FieldAdapter(FieldVisitor& visitor) : visitor_(visitor) {}

  template <class F>
  void operator()(const char* name, F& field) {
    Visit(name, field);
  }

  FieldVisitor& visitor() { return visitor_; }

 private:
  template <class F>
  void Visit(const char* name, F& field) {
    if constexpr (std::is_enum_v<F>) {
      int value = static_cast<int>(field);
      visitor_.Field(name, value);
      field = static_cast<F>(value);
    } else if constexpr (IsRef<F>::value) {
      RefSlotOf<typename F::element_type> slot(field);
      visitor_.Field(name, slot);
    } else if constexpr (IsVector<F>::value) {
      ArrayAccessOf<typename F::value_type> access(field);
      if (!visitor_.BeginArray(name, access)) return;
      for (size_t i = 0; i < field.size(); ++i) {
        visitor_.BeginElement(i);
        if constexpr (std::is_same_v<typename F::value_type, bool>) {
          bool value = field[i];
          visitor_.Field(nullptr, value);
          field[i] = value;
        } else {
          Visit(nullptr, field[i]);
        }
        visitor_.EndElement();
      }
      visitor_.EndArray();
    } else if constexpr (requires(F& f, FieldAdapter& a) { f.Reflect(a); }) {
      if (!visitor_.BeginStruct(name)) return;
      field.Reflect(*this);
      visitor_.EndStruct();
    } else {
      visitor_.Field(name, field);
    }
  }

  FieldVisitor& visitor_;
};

/// Visits the reflected fields of any object with a Reflect template.
template <class T>
void VisitFields(T& object, FieldVisitor& visitor) {
  FieldAdapter adapter(visitor);
  object.Reflect(adapter);
}

}  // namespace engine

#include "platform/core/GameObject.h"

namespace engine {

/// Readable class name of T without namespaces, for messages.
std::string ReadableTypeName(const std::type_info& type);

template <class T>
std::string RefSlotOf<T>::typeName() const {
  return ReadableTypeName(typeid(T));
}

template <class T>
bool RefSlotOf<T>::Assign(Object* target) {
  if (!target) {
    ref_.reset();
    return true;
  }
  if (auto* direct = dynamic_cast<T*>(target)) {
    ref_.Reset(direct);
    return true;
  }
  GameObject* object = dynamic_cast<GameObject*>(target);
  if (!object) {
    if (auto* component = dynamic_cast<Component*>(target)) object = component->gameObject();
  }
  if (!object) return false;
  if constexpr (std::is_same_v<T, GameObject>) {
    ref_.Reset(object);
    return true;
  } else {
    T* part = object->GetComponent<T>();
    if (!part) return false;
    ref_.Reset(part);
    return true;
  }
}

}  // namespace engine
