#pragma once
#include <string>

namespace carrom {

// How far the player has an item: its level (0: not owned) and the pieces collected toward the next.
struct ItemStatus {
    std::string Name;
    int Level = 0;
    int Pieces = 0;

    template <class V>
    void Fields(V& v) {
        v("Name", Name);
        v("Level", Level);
        v("Pieces", Pieces);
    }
};

}  // namespace carrom
