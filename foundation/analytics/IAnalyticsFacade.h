#pragma once
#include <memory>
#include <string>

#include "foundation/analytics/IAnalyticsEvent.h"
#include "foundation/analytics/IAnalyticsModule.h"

namespace carrom {

// Where the game reports analytics events, without knowing where they go.
class IAnalyticsFacade {
public:
    virtual ~IAnalyticsFacade() = default;

    // Appends the module; it is not initialised here.
    virtual void AddModule(std::shared_ptr<IAnalyticsModule> module) = 0;
    // Queues a new event and returns it; its parameters are added right after, before it is delivered.
    virtual std::shared_ptr<IAnalyticsEvent> Report(std::string eventName) = 0;
};

}  // namespace carrom
