#pragma once
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "season/daily/ui/DailyRewardController.h"

namespace carrom {

// The daily-reward screen as the menus place it: a panel over the canvas with the calendar's scrolling
// list, one cell per day of the cycle, and the indicator line. The cell template is kept by the screen.
class DailyRewardScreen {
public:
    static constexpr const char* CellKey = "season/RewardElementView";

    // Registers the cell template in the catalogue.
    static void RegisterTemplates(eng::AssetCatalog& catalog);
    static eng::SceneObject& BuildCell(eng::SceneObject* parent);
    // The screen under `canvas`, hidden until shown.
    static DailyRewardController& Build(eng::SceneObject& canvas, const eng::Template& cell);
};

}  // namespace carrom
