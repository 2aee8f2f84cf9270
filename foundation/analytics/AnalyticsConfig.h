#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace eng {
class SceneObject;
}

namespace carrom {

// What the analytics facade sets up beside itself: template objects built under the facade's object
// (extra modules, debug views). The build provides it, or not, at DefaultConfigPath.
class AnalyticsConfig {
public:
    static constexpr std::string_view DefaultConfigPath = "TarnwickAnalytics/AnalyticsConfig";

    // A template builds its objects under the given parent.
    using Template = std::function<void(eng::SceneObject& parent)>;

    explicit AnalyticsConfig(std::vector<Template> analyticsTemplates = {})
        : _analyticsTemplates(std::move(analyticsTemplates)) {}

    // The build's configuration, or none (with a line in the log).
    static std::shared_ptr<AnalyticsConfig> LoadDefault();
    // Provides the build's configuration for the running engine.
    static void SetDefault(std::shared_ptr<AnalyticsConfig> config);

    // Builds every template under `parent`, in order.
    void InstantiateTemplates(eng::SceneObject& parent) const;

    // Per-engine home of the build's configuration.
    class Resources {
    public:
        explicit Resources(eng::Engine&) {}
        std::shared_ptr<AnalyticsConfig> config;
    };

private:
    std::vector<Template> _analyticsTemplates;
};

}  // namespace carrom
