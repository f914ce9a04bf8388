/*
 * Keeps the local pose as the source of truth and derives the world pose from the parent chain.
 * Setters write local values and then call MarkWorldChanged, which flags the cached matrices of
 * the whole subtree; localToWorldMatrix rebuilds a flagged matrix when it is next read. World
 * setters convert through the parent and end in the same path. SetParent edits the links on both
 * sides and then has the World recompute the object's activity.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {

Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform::~Transform() = default;

// Walks the subtree even where it is already dirty, because worldVersion_ and changes_ must rise
// on each change for those who compare them.
void Transform::MarkWorldChanged() {
  worldDirty_ = true;
  ++worldVersion_;
  ++changes_;
  if (listener_ && !heard_) {
    // Set before the call, so that a listener calling ListenAgain from inside it stays armed.
    heard_ = true;
    listener_->WorldPoseChanged(*this);
  }
  for (Transform* c : children_)
    c->MarkWorldChanged();
}

void Transform::set_localPosition(const Vec3& p) {
  localPosition_ = p;
  MarkWorldChanged();
}

void Transform::set_localRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  MarkWorldChanged();
}

void Transform::set_localScale(const Vec3& s) {
  localScale_ = s;
  MarkWorldChanged();
}

const Mat4& Transform::localToWorldMatrix() const {
  if (worldDirty_) {
    // Scale applies first, then rotation, then translation. A child at local (1,0,0) under an
    // unrotated parent at (5,0,0) with scale 2 lands at (7,0,0).
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldDirty_ = false;
  }
  return world_;
}

Mat4 Transform::worldToLocalMatrix() const {
  return glm::inverse(localToWorldMatrix());
}

Vec3 Transform::position() const {
  return Vec3(localToWorldMatrix()[3]);
}

void Transform::set_position(const Vec3& p) {
  set_localPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quat Transform::rotation() const {
  // Multiplied from the quaternions, not read from the matrix, whose axes also carry scale.
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::set_rotation(const Quat& q) {
  set_localRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  if (parent_) {
    localPosition_ = parent_->InverseTransformPoint(p);
    localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
  } else {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
  }
  // One mark for both values, so the version rises once rather than twice.
  MarkWorldChanged();
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}

Vec3 Transform::InverseTransformDirection(const Vec3& world) const {
  return glm::inverse(rotation()) * world;
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& up) {
  const Vec3 d = worldPoint - position();
  if (glm::length(d) < 1e-6f) return;
  set_rotation(LookRotation(d, up));
}

void Transform::Rotate(const Vec3& eulerDegrees, bool worldSpace) {
  const Quat r = QuatFromEuler(eulerDegrees);
  if (worldSpace) {
    set_rotation(r * rotation());
  } else {
    set_localRotation(localRotation_ * r);
  }
}

void Transform::RemoveChild(Transform* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && (newParent == this || newParent->IsChildOf(this))) return;  // no cycles
  // Taken while the old parent is still linked, since rotation and lossyScale walk the parent
  // links afresh.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  if (parent_) parent_->RemoveChild(this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = parent_->InverseTransformPoint(worldPos);
      localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRot);
      const Vec3 ps = parent_->lossyScale();
      // World scale 6 under a parent scale of 2 gives 3; a zero parent axis cannot be divided by,
      // so it gives 0.
      localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                         ps.z != 0 ? worldScale.z / ps.z : 0);
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  MarkWorldChanged();
  // An object moved under an inactive (or active) parent takes on its activity.
  if (GameObject* go = gameObject(); go && go->isLive()) {
    go->world()->SetObjectActive(go, go->activeSelf());
  }
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_)
    t = t->parent_;
  return t;
}

// Walks one name at a time: "Body/Hat" goes to the child Body, then to its child Hat. An empty
// path returns this transform, ".." above a root gives null, and of children sharing a name the
// first is taken, without going back to try the next.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    if (part == "..") {
      next = current->parent_;
    } else if (part == "." || part.empty()) {
      next = current;
    } else {
      for (Transform* c : current->children_) {
        if (c->gameObject()->name() == part) {
          next = c;
          break;
        }
      }
    }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  // Clamped after the removal, so the index is the final place: moving A to 1 in A, B, C gives B,
  // A, C.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

}  // namespace engine
