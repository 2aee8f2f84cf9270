#pragma once
#include "season/events/GameEventMessage.h"

namespace carrom {

// A puck skin was equipped.
class EquipPuckEventMessage final : public GameEventMessage {};

}  // namespace carrom
