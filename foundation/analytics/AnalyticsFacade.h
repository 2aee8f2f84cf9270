#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "foundation/analytics/AnalyticsConfig.h"
#include "foundation/analytics/AnalyticsEvent.h"
#include "foundation/analytics/IAnalyticsFacade.h"

namespace carrom {

// The application's analytics facade: reported events wait in a queue and reach every module, in the
// order the modules were added, at the facade's next update. A module that fails on an event is logged
// and the others still get it; events reported during delivery go out in the same update.
class AnalyticsFacade final : public eng::Component, public IAnalyticsFacade {
public:
    void AddModule(std::shared_ptr<IAnalyticsModule> module) override;
    std::shared_ptr<IAnalyticsEvent> Report(std::string eventName) override;

    // Builds the configuration's template objects under this facade's object; nothing without one.
    void ApplyConfig(const std::shared_ptr<AnalyticsConfig>& config);

    size_t PendingEventCount() const { return _events.size(); }

protected:
    void OnUpdate() override;

private:
    std::vector<std::shared_ptr<IAnalyticsModule>> _modules;
    std::deque<std::shared_ptr<AnalyticsEvent>> _events;
};

}  // namespace carrom
