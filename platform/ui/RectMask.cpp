/*
 * Registers RectMask by name; the component is a marker without fields.
 */
#include "platform/ui/RectMask.h"

#include "platform/data/ComponentRegistry.h"

namespace engine {

HR_REGISTER_COMPONENT(RectMask, "RectMask")

}  // namespace engine
