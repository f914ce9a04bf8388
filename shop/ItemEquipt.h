#pragma once

#include "platform/core/Component.h"

/// Marks the root of a hat model, the shop's display variant as well as the worn one, so that
/// a hat mount can find and remove the hat it carries.
class ItemEquipt : public engine::Component {
  HR_COMPONENT(ItemEquipt)
};
