#pragma once
#include <vector>

namespace carrom {

// Which rewards of one battle-pass stage the player has collected, on the free and the premium track.
struct StageSave {
    std::vector<bool> FreeRewardsCollected{false, false};
    std::vector<bool> PremiumRewardsCollected{false, false};

    template <class V>
    void Fields(V& v) {
        v("FreeRewardsCollected", FreeRewardsCollected);
        v("PremiumRewardsCollected", PremiumRewardsCollected);
    }
};

}  // namespace carrom
