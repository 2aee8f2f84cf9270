#pragma once
#include "season/events/GameEventMessage.h"

namespace carrom {

// A striker skin was equipped.
class EquipStrikerEventMessage final : public GameEventMessage {};

}  // namespace carrom
