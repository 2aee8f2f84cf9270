#pragma once
#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "framework/ui/PopupController.h"

namespace carrom {

// The season's popups (missions, daily reward, battle pass), registered in the asset catalogue under
// "popups/<ClassName>" like the game's other popups, and the lines of a scene's popup list that name them.
class SeasonPopups {
public:
    static const std::vector<std::string>& ClassNames();
    static void RegisterTemplates(eng::AssetCatalog& catalog);
    static void AddTo(PopupController& controller);
};

}  // namespace carrom
