/*
 * Connects the season screen to the menu's loader: one part registers a template that builds the
 * screen on demand, the other shows it. First and later opens both end in OpenAsync, which
 * activates the object and hands over to the controller's ShowAsync.
 */
#include "season/battlepass/ui/SeasonScreen.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/SceneObject.h"
#include "menus/heavy/HeavyFeatureLoader.h"
#include "season/battlepass/ui/SeasonScreenBuilder.h"

namespace carrom {

void SeasonScreen::RegisterTemplate(const std::string& folder) {
    auto& catalog = eng::AssetCatalog::Current();
    const std::string key = HeavyFeatureLoader::AssetKey<SeasonScreen>(folder);
    // A second registration under the same key does nothing.
    if (catalog.HasTemplate(key)) return;
    catalog.RegisterTemplate(key, [](eng::SceneObject* parent) -> eng::SceneObject& {
        // The popups are found through the scene's container when the loader injects the screen.
        auto& controller = SeasonScreenBuilder::Build(*parent, nullptr);
        auto& object = controller.GetObject();
        object.AddComponent<SeasonScreen>().SetController(&controller);
        return object;
    });
}

eng::Task<> SeasonScreen::OpenAsync(LoadingScreenController& loadingScreen, eng::CancellationToken token) {
    eng::Ref<LoadingScreenController> overlay(&loadingScreen);
    auto* controller = _controller.Get();
    if (!controller) {
        if (overlay) overlay->Hide();
        co_return;
    }
    eng::Ref<SeasonScreen> self(this);
    GetObject().SetActive(true);
    // Hidden before the token is checked, so a cancelled open doesn't leave the loading overlay
    // up.
    if (overlay) overlay->Hide();
    if (token.IsCancellationRequested()) co_return;
    eng::Task<> show = controller->ShowAsync();
    co_await std::move(show);
}

}  // namespace carrom
