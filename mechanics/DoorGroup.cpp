#include "mechanics/DoorGroup.h"

#include "mechanics/Door.h"
#include "platform/core/Random.h"
#include "platform/data/ComponentRegistry.h"

HR_REGISTER_COMPONENT(DoorGroup, "DoorGroup")

void DoorGroup::Start() {
  std::vector<Door*> open;
  for (const engine::Ref<Door>& door : doors) {
    if (!door) continue;
    door->SetBlock(false);
    open.push_back(door.get());
  }
  // A row with every door solid could not be passed: one door always stays breakable.
  const int count = static_cast<int>(open.size());
  if (count <= blockDoor) blockDoor = count - 1;
  for (int i = 0; i < blockDoor; ++i) {
    const int pick = engine::Random::Range(0, static_cast<int>(open.size()));
    open[static_cast<size_t>(pick)]->SetBlock(true);
    open.erase(open.begin() + pick);
  }
}
