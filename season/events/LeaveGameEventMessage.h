#pragma once
#include "season/events/GameEventMessage.h"

namespace carrom {

// The player confirmed leaving a match. Nothing counts it.
class LeaveGameEventMessage final : public GameEventMessage {};

}  // namespace carrom
