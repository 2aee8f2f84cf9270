#pragma once
#include "framework/core/EventBus.h"

namespace carrom {

// The application's bus, bound as IEventBus for the whole run.
class GlobalEventBus final : public EventBus {
public:
    GlobalEventBus() = default;
};

}  // namespace carrom
