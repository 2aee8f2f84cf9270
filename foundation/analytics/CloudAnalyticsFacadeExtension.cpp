/*
 * Starts the module's connection check without waiting for it, so events can reach the module
 * before the check ends.
 */
#include "foundation/analytics/CloudAnalyticsFacadeExtension.h"

#include <memory>

#include "foundation/analytics/CloudAnalyticsModule.h"

namespace carrom {

void CloudAnalyticsFacadeExtension::AddCloudModule(IAnalyticsFacade& facade) {
    auto module = std::make_shared<CloudAnalyticsModule>();
    module->Initialize();
    facade.AddModule(std::move(module));
}

}  // namespace carrom
