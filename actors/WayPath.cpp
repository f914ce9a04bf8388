/*
 * Collects the scene's way items into a list and looks them up by index, so that callers of Item
 * get a usable item or a level error, never null.
 */
#include "actors/WayPath.h"

#include <string>

#include "actors/LevelError.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"

HR_REGISTER_COMPONENT(WayPath, "WayPath")

void WayPath::FindWayItems() {
  wayItems.clear();
  for (WayItem* item : engine::FindObjectsOfType<WayItem>())
    wayItems.emplace_back(item);
}

WayItem* WayPath::Item(int index) const {
  // With 4 items, 0 to 3 pass, while -1 and 4 raise the error.
  if (index < 0 || index >= static_cast<int>(wayItems.size())) {
    ThrowLevelError(this, "expected a way item " + std::to_string(index) + " (the path has " +
                              std::to_string(wayItems.size()) + ")");
  }
  WayItem* item = wayItems[static_cast<size_t>(index)].get();
  if (!item) ThrowLevelError(this, "way item " + std::to_string(index) + " is gone");
  return item;
}
