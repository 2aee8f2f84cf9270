#pragma once
#include "menus/road/MainMenu.h"
#include "menus/road/VersusScenes.h"

namespace eng {
class Engine;
}

namespace carrom {

// The scenes reached from the main menu: a round (pre-match, match, win), the tutorial and the lucky shot.
void RegisterRoadScenes(eng::Engine& engine);
// The popup templates the road's scenes show, where the project has not registered them: the kit's, the
// store's gems-to-coins offer and the season's.
void RegisterRoadTemplates();

}  // namespace carrom
