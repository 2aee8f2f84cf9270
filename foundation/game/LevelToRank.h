#pragma once
#include <string>

namespace carrom {

// The rank title shown from a level on.
struct LevelToRank {
    int MinLevel = 0;
    std::string Rank;

    template <class V>
    void Fields(V& v) {
        v("MinLevel", MinLevel);
        v("Rank", Rank);
    }
};

}  // namespace carrom
