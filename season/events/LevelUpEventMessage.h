#pragma once
#include "season/events/GameEventMessage.h"

namespace carrom {

// The player reached a higher level.
class LevelUpEventMessage final : public GameEventMessage {};

}  // namespace carrom
