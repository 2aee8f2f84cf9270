/*
 * Keeps one shared configuration per engine in the Resources service and runs its template
 * functions. LoadDefault reads no file: it returns what SetDefault stored, or logs a line and
 * returns null.
 */
#include "foundation/analytics/AnalyticsConfig.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace carrom {

std::shared_ptr<AnalyticsConfig> AnalyticsConfig::LoadDefault() {
    auto config = eng::Engine::Current().Service<Resources>().config;
    if (!config)
        eng::EngineLog::Message("No " + eng::TypeName(typeid(AnalyticsConfig)) + " at path - " +
                                std::string(DefaultConfigPath));
    return config;
}

void AnalyticsConfig::SetDefault(std::shared_ptr<AnalyticsConfig> config) {
    eng::Engine::Current().Service<Resources>().config = std::move(config);
}

void AnalyticsConfig::InstantiateTemplates(eng::SceneObject& parent) const {
    // Calling an empty std::function would throw, so empty templates are skipped.
    for (const auto& build : _analyticsTemplates)
        if (build) build(parent);
}

}  // namespace carrom
