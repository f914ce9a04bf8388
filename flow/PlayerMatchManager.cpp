#include "flow/PlayerMatchManager.h"

#include "platform/data/ComponentRegistry.h"

HR_REGISTER_COMPONENT(PlayerMatchManager, "PlayerMatchManager")
