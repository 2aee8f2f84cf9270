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
// and the others still get it; events reported during delivery go out in the same update. No update
// follows the quit: what is reported up to it goes out at the quit, and what the other quit handlers
// report when the facade's object goes at the end of the run.
class AnalyticsFacade final : public eng::Component, public IAnalyticsFacade {
public:
    void AddModule(std::shared_ptr<IAnalyticsModule> module) override;
    std::shared_ptr<IAnalyticsEvent> Report(std::string eventName) override;

    // Builds the configuration's template objects under this facade's object; nothing without one.
    void ApplyConfig(const std::shared_ptr<AnalyticsConfig>& config);

    size_t PendingEventCount() const { return _events.size(); }

protected:
    void OnUpdate() override { Deliver(); }
    void OnApplicationQuit() override { Deliver(); }
    void OnDestroyed() override { Deliver(); }

private:
    void Deliver();

    std::vector<std::shared_ptr<IAnalyticsModule>> _modules;
    std::deque<std::shared_ptr<AnalyticsEvent>> _events;
};

}  // namespace carrom
