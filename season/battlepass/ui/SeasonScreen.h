#pragma once
#include "engine/core/Ref.h"
#include "menus/heavy/HeavyFeatureBase.h"
#include "season/battlepass/ui/SeasonScreenController.h"

namespace carrom {

// The season screen as a large screen of the main menu: made on its first open, refreshed on each later.
class SeasonScreen final : public HeavyFeatureBase {
public:
    static constexpr const char* TypeName = "SeasonScreen";

    void SetController(SeasonScreenController* controller) { _controller = controller; }
    SeasonScreenController* Controller() const { return _controller.Get(); }

    eng::Task<> InitiateContext(LoadingScreenController& loadingScreen, eng::CancellationToken token) override {
        return OpenAsync(loadingScreen, token);
    }
    eng::Task<> RefreshContext(LoadingScreenController& loadingScreen, eng::CancellationToken token) override {
        return OpenAsync(loadingScreen, token);
    }

    // Registers the screen's asset for the loader's folder.
    static void RegisterTemplate(const std::string& folder = "heavy/");

private:
    eng::Task<> OpenAsync(LoadingScreenController& loadingScreen, eng::CancellationToken token);

    eng::Ref<SeasonScreenController> _controller;
};

}  // namespace carrom
