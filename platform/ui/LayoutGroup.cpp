/*
 * Places the active children of a rectangle in a row, column or grid. Apply first computes a box
 * per child and the size of the whole block, then optionally resizes its own rectangle, and last
 * aligns the block and writes the children's anchors, sizes and positions. Resizing can follow the
 * boxes because it changes the flow axis, while grid columns and stretching depend on the other
 * one.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/data/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

namespace engine {

HR_REGISTER_COMPONENT(LayoutGroup, "LayoutGroup")

void LayoutGroup::Apply(RectTransform& self) {
  std::vector<RectTransform*> children;
  for (Transform* t : self.transform()->children()) {
    if (!t->gameObject()->activeSelf()) continue;
    if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) children.push_back(rt);
  }
  const float left = padding.x, right = padding.y, top = padding.z, bottom = padding.w;
  Vec2 own = self.size();
  const Vec2 inner{std::max(0.0f, own.x - left - right), std::max(0.0f, own.y - top - bottom)};

  // Each child's box from the top left of the space inside the padding (y down).
  struct Box {
    float x, y, w, h;
  };
  std::vector<Box> boxes;
  Vec2 block{0.0f};
  if (direction == Direction::Grid) {
    const Vec2 cell{std::max(cellSize.x, 0.0f), std::max(cellSize.y, 0.0f)};
    int columns = constraintCount;
    if (columns <= 0) {
      // The last column needs no gap, hence the added spacing: width 320, cells of 100 and spacing
      // 10 give 330 / 110 = 3.
      columns =
          static_cast<int>(std::floor((inner.x + spacing.x) / std::max(cell.x + spacing.x, 1e-3f)));
    }
    columns = std::max(columns, 1);
    for (size_t i = 0; i < children.size(); ++i) {
      const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
      boxes.push_back({col * (cell.x + spacing.x), row * (cell.y + spacing.y), cell.x, cell.y});
    }
    const int n = static_cast<int>(children.size());
    // Rows round up: 7 children in 3 columns take 3 rows.
    const int usedColumns = std::min(n, columns), rows = (n + columns - 1) / columns;
    if (n) {
      block = {usedColumns * cell.x + (usedColumns - 1) * spacing.x,
               rows * cell.y + (rows - 1) * spacing.y};
    }
  } else {
    const int along = direction == Direction::Horizontal ? 0 : 1, across = 1 - along;
    float at = 0.0f;
    for (RectTransform* child : children) {
      // The result is written back to sizeDelta below, so a stretched child loses its earlier size
      // across the flow.
      Vec2 size = child->sizeDelta;
      if (cellSize[along] > 0.0f) size[along] = cellSize[along];
      if (stretchChildren)
        size[across] = inner[across];
      else if (cellSize[across] > 0.0f)
        size[across] = cellSize[across];
      Box b{0, 0, size.x, size.y};
      (along == 0 ? b.x : b.y) = at;
      boxes.push_back(b);
      at += size[along] + spacing[along];
      block[across] = std::max(block[across], size[across]);
    }
    // Takes off the gap after the last child: three of 50 with spacing 10 reach 180, and the block
    // is 170.
    block[along] = children.empty() ? 0.0f : at - spacing[along];
  }

  if (fitContent) {
    // Grow along the flow: the height of a column or grid, the width of a row.
    const int axis = direction == Direction::Horizontal ? 0 : 1;
    const float wanted = block[axis] + (axis == 0 ? left + right : top + bottom);
    // Adds the difference because sizeDelta equals the size just when the anchors coincide.
    self.sizeDelta[axis] += wanted - own[axis];
    own[axis] = wanted;
  }
  const Vec2 room{std::max(0.0f, own.x - left - right), std::max(0.0f, own.y - top - bottom)};
  const int a = static_cast<int>(childAlignment);
  // Negative when the block is larger than the room, so centred content overflows equally on both
  // sides.
  const Vec2 shift{(room.x - block.x) * 0.5f * static_cast<float>(a % 3),
                   (room.y - block.y) * 0.5f * static_cast<float>(a / 3)};
  for (size_t i = 0; i < children.size(); ++i) {
    RectTransform& c = *children[i];
    const Box& b = boxes[i];
    // Both anchors at the parent's top left make sizeDelta the plain size and positions relative
    // to that corner.
    c.anchorMin = c.anchorMax = Vec2{0.0f, 1.0f};
    c.sizeDelta = {b.w, b.h};
    // Anchored y points up, hence the minus: a box 40 high at y 0 with top 10, no shift and pivot
    // 0.5 lands at -30.
    c.anchoredPosition = {left + shift.x + b.x + b.w * c.pivot.x,
                          -(top + shift.y + b.y + b.h * (1.0f - c.pivot.y))};
  }
}

}  // namespace engine
