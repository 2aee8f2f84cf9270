#pragma once
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "season/daily/ui/DailyRewardController.h"

namespace carrom {

// The daily-reward screen as the menus place it: a panel over the canvas with the calendar's scrolling
// list, one cell per day of the cycle, and the line that says whether a reward waits. The cell template is kept by the
// screen.
class DailyRewardScreen {
public:
    static constexpr const char* CellKey = "season/RewardElementView";

    // Registers the cell template in the catalogue.
    static void RegisterTemplates(eng::AssetCatalog& catalog);
    static eng::SceneObject& BuildCell(eng::SceneObject* parent);
    // The screen under `canvas`, hidden until shown. `indicator` is the mark shown while a reward waits:
    // the one on the button that opens the screen.
    static DailyRewardController& Build(eng::SceneObject& canvas, const eng::Template& cell,
                                        eng::SceneObject* indicator);
};

}  // namespace carrom
