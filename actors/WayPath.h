#pragma once

#include <vector>

#include "actors/WayItem.h"
#include "foundation/Singleton.h"
#include "platform/core/Ref.h"

/// The way network of a course level: its way items in the order bots walk them. The list is
/// level data, made with FindWayItems when the level is authored.
class WayPath : public Tavi::Singleton<WayPath> {
  HR_COMPONENT(WayPath)

  std::vector<engine::Ref<WayItem>> wayItems;

  template <class V>
  void Reflect(V& v) {
    v("wayItems", wayItems);
  }

  /// Authoring tool: sets wayItems to every active WayItem of the scene, in scene order.
  void FindWayItems();
  /// Way item index, or a ContentError naming the path if there is no such item.
  WayItem* Item(int index) const;
};
