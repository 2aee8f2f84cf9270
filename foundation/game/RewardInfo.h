#pragma once
#include <string>

#include "foundation/game/RewardType.h"

namespace carrom {

// The weekly league a player stands in: its name, the level range and its reward.
struct RewardInfo {
    std::string Name;
    int StartLevel = 0;
    int EndLevel = 0;
    int RewardAmount = 0;
    carrom::RewardType RewardType{};

    template <class V>
    void Fields(V& v) {
        v("Name", Name);
        v("StartLevel", StartLevel);
        v("EndLevel", EndLevel);
        v("RewardAmount", RewardAmount);
        v("RewardType", RewardType);
    }
};

}  // namespace carrom
