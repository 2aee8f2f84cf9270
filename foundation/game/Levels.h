#pragma once
#include <vector>

#include "foundation/game/LevelToRank.h"

namespace carrom {

// Levels: the total experience at which each level begins (the first is 0), and the rank titles.
struct Levels {
    std::vector<int> ExpToLevel;
    std::vector<carrom::LevelToRank> LevelToRank;

    template <class V>
    void Fields(V& v) {
        v("ExpToLevel", ExpToLevel);
        v("LevelToRank", LevelToRank);
    }
};

}  // namespace carrom
