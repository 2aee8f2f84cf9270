#pragma once
#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Scene.h"
#include "framework/ui/PopupController.h"
#include "menus/heavy/HeavyFeatureLoader.h"
#include "menus/popups/RewardController.h"

namespace carrom {

// The social screens as an editor would hold them: the leaderboard and search screens (loaded on
// first open by the menus' loader) and the social popups, registered in the asset catalogue.
class SocialScreens {
public:
    // Rows of the leaderboard pool, and result rows of the search.
    static constexpr int PoolRows = 15;
    static constexpr int SearchRows = 8;

    static void RegisterTemplates(eng::AssetCatalog& catalog);
    // Lists the social popups in a scene's popup controller.
    static void AddPopupsTo(PopupController& controller);
    static const std::vector<std::string>& PopupClassNames();

    // The main menu's social entries on its home page: the leaderboards button and the login button.
    static void AddToMainMenu(eng::SceneObject& home, PopupController& popups, RewardController& rewards);
};

}  // namespace carrom
