#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class RectTransform;

/// Arranges the active children of its object in a row, a column or a grid, in sibling order,
/// so that copies made at run time (shop cards, portraits) line up. The children's anchors,
/// positions and sizes are driven; fitContent grows the object along the flow to hold them all
/// (the content of a scroll area).
class LayoutGroup : public Component {
  HR_COMPONENT(LayoutGroup)
  enum class Direction { Horizontal = 0, Vertical = 1, Grid = 2 };
  enum class Alignment {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
  };

  Direction direction = Direction::Vertical;
  /// Canvas units inside the edges: left, right, top, bottom.
  Vec4 padding{0.0f};
  /// Canvas units between neighbours (x across columns, y between rows).
  Vec2 spacing{0.0f};
  /// Size of every child in a grid; in a row or column a non-zero component overrides the
  /// children's own size along it.
  Vec2 cellSize{100.0f, 100.0f};
  /// Grid columns; 0 fits as many as the width allows.
  int constraintCount = 0;
  /// Where the block of children sits when it is smaller than the space inside the padding.
  Alignment childAlignment = Alignment::UpperLeft;
  /// Rows and columns: children fill the space across the flow (a column's width).
  bool stretchChildren = true;
  /// Resize the object along the flow to fit its children and padding.
  bool fitContent = false;

  template <class V>
  void Reflect(V& v) {
    v("direction", direction);
    v("padding", padding);
    v("spacing", spacing);
    v("cellSize", cellSize);
    v("constraintCount", constraintCount);
    v("childAlignment", childAlignment);
    v("stretchChildren", stretchChildren);
    v("fitContent", fitContent);
  }

  /// Places the children of self (the layout pass calls it before laying them out).
  void Apply(RectTransform& self);
};

}  // namespace engine
