#pragma once
#include <string>

#include "foundation/game/Mission.h"

namespace carrom {

// A mission's texts as the player reads them. A format the configuration got wrong shows as written
// rather than failing the screen.
struct MissionTexts {
    // The aim, with {0} the text parameter.
    static std::string Aim(const Mission& mission);
    // The description, with {0} the target and {1} the text parameter.
    static std::string Description(const Mission& mission);
};

}  // namespace carrom
