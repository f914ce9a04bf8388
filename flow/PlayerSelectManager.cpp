#include "flow/PlayerSelectManager.h"

#include "platform/data/ComponentRegistry.h"

HR_REGISTER_COMPONENT(PlayerSelectManager, "PlayerSelectManager")
