#pragma once

#include "platform/core/Component.h"

namespace engine {

/// Clips everything below its object to the object's rectangle, for drawing and for hit
/// testing (the viewport of a scroll area).
class RectMask : public Component {
  HR_COMPONENT(RectMask)
};

}  // namespace engine
