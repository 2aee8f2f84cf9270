#pragma once
#include "menus/road/MainMenu.h"
#include "menus/road/VersusScenes.h"

namespace eng {
class Engine;
}

namespace carrom {

// The scenes of a round: the main menu, the pre-match, the match and the win scene, and the tutorial.
void RegisterRoadScenes(eng::Engine& engine);

}  // namespace carrom
