#pragma once
#include "framework/core/EventBus.h"

namespace carrom {

// The match's own bus for its turn messages. It is one instance for the whole run, shared by every
// match, so match objects unsubscribe when their match ends.
class GameplayEventBus final : public EventBus {
public:
    GameplayEventBus() = default;
};

}  // namespace carrom
