/*
 * Gives each object, copies included, its own shared anchor, whose target turns null on
 * destruction.
 */
#include "platform/core/Object.h"

namespace engine {

Object::Object() : anchor_(std::make_shared<Anchor>()) { anchor_->target = this; }

Object::Object(const Object& other) : name_(other.name_), anchor_(std::make_shared<Anchor>()) {
  anchor_->target = this;
}

Object::~Object() { anchor_->target = nullptr; }

}  // namespace engine
