#pragma once
#include "engine/core/SceneObject.h"
#include "framework/ui/PopupController.h"
#include "menus/popups/RewardController.h"

namespace carrom {

class DailyRewardController;

// The season's ways in from the main menu's home page: the missions button (with its mark while a
// finished mission waits), the season button (the season screen is made on its first open by a large-
// screen loader on a canvas of the season's own) and the daily-reward button with its screen. The season's popups join
// the scene's popup list.
class SeasonMenu {
public:
    // Over the pages (0), under the popups (10).
    static constexpr int ScreensSortOrder = 5;
    struct Made {
        DailyRewardController* dailyReward = nullptr;
    };
    static Made Build(eng::SceneObject& home, eng::SceneObject& canvas, PopupController& popups,
                      RewardController& rewards);
};

}  // namespace carrom
