#pragma once
#include <string>
#include <vector>

#include "foundation/game/Stage.h"

namespace carrom {

// A battle-pass season: its title, its length in days and its stages.
struct Season {
    std::string Title;
    int Duration = 0;
    std::vector<Stage> Stages;

    template <class V>
    void Fields(V& v) {
        v("Title", Title);
        v("Duration", Duration);
        v("Stages", Stages);
    }
};

}  // namespace carrom
