#pragma once
#include "season/events/GameEventMessage.h"

namespace carrom {

// A shot of the player's pocketed one of the player's pieces and kept the turn or won.
class PotPuckEventMessage final : public GameEventMessage {};

}  // namespace carrom
