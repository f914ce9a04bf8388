#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Transform;

/// Hears that a transform's world pose may have changed: the physics world listens to the
/// transforms of its colliders, so that a query looks again only at the ones that moved.
class TransformListener {
 public:
  /// Told once after the first change since the listener last called Transform::ListenAgain.
  virtual void WorldPoseChanged(Transform& transform) = 0;

 protected:
  ~TransformListener() = default;
};

/// Position, rotation and scale of a GameObject and its place in the hierarchy. Every object has
/// exactly one, created with it. World values are derived from the parents' on demand and cached.
class Transform final : public Component {
 public:
  Transform() = default;
  /// Copies the local pose only; the copy has no parent or children until placed.
  Transform(const Transform& other);
  ~Transform() override;
  const char* TypeName() const override { return "Transform"; }

  // Local pose, relative to the parent.
  const Vec3& localPosition() const { return localPosition_; }
  void set_localPosition(const Vec3& p);
  const Quat& localRotation() const { return localRotation_; }
  void set_localRotation(const Quat& q);
  const Vec3& localScale() const { return localScale_; }
  void set_localScale(const Vec3& s);
  Vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
  void set_localEulerAngles(const Vec3& degrees) { set_localRotation(QuatFromEuler(degrees)); }

  // World pose.
  Vec3 position() const;
  void set_position(const Vec3& p);
  Quat rotation() const;
  void set_rotation(const Quat& q);
  Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  void set_eulerAngles(const Vec3& degrees) { set_rotation(QuatFromEuler(degrees)); }
  /// World scale, ignoring any skew the hierarchy's rotations may cause.
  Vec3 lossyScale() const;
  void SetPositionAndRotation(const Vec3& p, const Quat& q);

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  const Mat4& localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(const Vec3& world) const;

  /// Turns the forward axis towards a world point.
  void LookAt(const Vec3& worldPoint, const Vec3& up = kUp);
  /// Rotates by euler degrees, in local space (default) or world space.
  void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
  /// Moves by a world-space offset.
  void Translate(const Vec3& worldOffset) { set_position(position() + worldOffset); }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  /// Re-parents under newParent (null: the scene root). With worldPositionStays the world pose
  /// is kept and the local pose recomputed; otherwise the local pose is kept.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  /// Detaches to the scene root, keeping the world pose.
  void DetachFromParent() { SetParent(nullptr, true); }
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
  const std::vector<Transform*>& children() const { return children_; }
  /// Finds a descendant by a path of names separated by '/', e.g. "Body/Hat". Null if none.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);

  /// Increases whenever this transform's world pose may have changed (its own or an
  /// ancestor's change); physics compares it to notice transforms moved by code.
  uint64_t worldVersion() const { return worldVersion_; }
  /// Increases whenever any transform's world pose may have changed: while it stands still,
  /// no transform has moved.
  static uint64_t changes() { return changes_; }

  /// The one listener of this transform's pose changes (null: none). Setting it arms it.
  void set_listener(TransformListener* listener) {
    listener_ = listener;
    heard_ = false;
  }
  TransformListener* listener() const { return listener_; }
  /// The listener has handled the changes so far: tell it about the next one.
  void ListenAgain() { heard_ = false; }

 private:
  friend class World;
  void MarkWorldChanged();
  void RemoveChild(Transform* child);

  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Mat4 world_{1.0f};
  mutable bool worldDirty_ = true;
  uint64_t worldVersion_ = 1;
  TransformListener* listener_ = nullptr;
  bool heard_ = false;  // the listener was told of a change it has not handled yet
  static inline uint64_t changes_ = 0;
};

}  // namespace engine
