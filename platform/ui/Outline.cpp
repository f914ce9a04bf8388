/*
 * Registers Outline by name; the component carries settings and no behaviour.
 */
#include "platform/ui/Outline.h"

#include "platform/data/ComponentRegistry.h"

namespace engine {

HR_REGISTER_COMPONENT(Outline, "Outline")

}  // namespace engine
