#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace physics_test {

/// A headless world at 60 frames and 60 physics steps a second, with helpers that build the
/// usual test objects.
class PhysicsFixture : public ::testing::Test {
 protected:
  engine::World world;

  engine::GameObject* Object(const std::string& name, const engine::Vec3& position,
                             engine::Transform* parent = nullptr) {
    engine::GameObject* o = world.CreateGameObject(name, parent);
    o->transform()->set_position(position);
    return o;
  }
  /// A static box of the given size (metres) centred at position.
  engine::GameObject* StaticBox(const std::string& name, const engine::Vec3& position,
                                const engine::Vec3& size) {
    engine::GameObject* o = Object(name, position);
    o->AddComponent<engine::BoxCollider>()->set_size(size);
    return o;
  }
  /// A floor whose top face is at y = 0.
  engine::GameObject* Floor(float size = 40.0f) {
    return StaticBox("Floor", {0.0f, -0.5f, 0.0f}, {size, 1.0f, size});
  }
  engine::GameObject* DynamicBox(const std::string& name, const engine::Vec3& position,
                                 float mass = 1.0f) {
    engine::GameObject* o = Object(name, position);
    o->AddComponent<engine::BoxCollider>();
    o->AddComponent<engine::Rigidbody>()->set_mass(mass);
    return o;
  }
  void Steps(int count) { world.RunFrames(count); }
  engine::PhysicsWorld& physics() { return world.GetSystem<engine::PhysicsWorld>(); }
  static engine::Rigidbody* Body(engine::GameObject* o) {
    return o->GetComponent<engine::Rigidbody>();
  }
};

}  // namespace physics_test
