#pragma once
#include "season/events/GameEventMessage.h"

namespace carrom {

// The player pocketed the queen and covered it.
class PotAndCoverQueenEventMessage final : public GameEventMessage {};

}  // namespace carrom
