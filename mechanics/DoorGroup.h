#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/JsonFieldReader.h"

class Door;

/// A row of doors. Before the first frame blockDoor of them, chosen at random, are made solid
/// and the others breakable; at least one door of the row always stays breakable, so the row
/// can be passed.
class DoorGroup : public engine::Component {
  HR_COMPONENT(DoorGroup)

  std::vector<engine::Ref<Door>> doors;
  /// How many doors are made solid.
  int blockDoor = 2;

  template <class V>
  void Reflect(V& v) {
    v("doors", doors);
    v("blockDoor", blockDoor);
    engine::CheckField(v, "blockDoor", blockDoor >= 0, "expected 0 or more solid doors");
  }

  /// Unblocks every door, then blocks blockDoor random ones (lowered to one less than the
  /// number of doors when the row has no more than that).
  void Start() override;
};
