/*
 * Registers Shadow by name; the component carries settings and no behaviour.
 */
#include "platform/ui/Shadow.h"

#include "platform/data/ComponentRegistry.h"

namespace engine {

HR_REGISTER_COMPONENT(Shadow, "Shadow")

}  // namespace engine
