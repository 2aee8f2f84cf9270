/*
 * Describes one mission as data that a visitor walks by member name.
 */
#pragma once
#include <string>

#include "foundation/game/MissionParams.h"

namespace carrom {

// One mission of the configuration.
struct Mission {
    std::string Icon;
    std::string Aim;
    std::string Description;
    std::string Type;
    // Qualified, because the member's own name hides the type in this struct.
    carrom::MissionParams MissionParams;

    template <class V>
    void Fields(V& v) {
        v("Icon", Icon);
        v("Aim", Aim);
        v("Description", Description);
        v("Type", Type);
        v("MissionParams", MissionParams);
    }
};

}  // namespace carrom
