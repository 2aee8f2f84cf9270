#pragma once
#include "season/events/GameEventMessage.h"

namespace carrom {

// A striker was upgraded.
class UpgradeStrikerEventMessage final : public GameEventMessage {};

}  // namespace carrom
