/*
 * Registers the marker component, which adds no behaviour here.
 */
#include "shop/ItemEquipt.h"

#include "platform/data/ComponentRegistry.h"

HR_REGISTER_COMPONENT(ItemEquipt, "ItemEquipt")
