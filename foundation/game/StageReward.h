#pragma once
#include <string>

namespace carrom {

// One reward of a battle-pass stage: a reward code with its amount; avatars and chests name what they
// give in the description (and the chest's league).
struct StageReward {
    std::string Type;
    int Amount = 0;
    std::string Description;
    std::string League;

    template <class V>
    void Fields(V& v) {
        v("Type", Type);
        v("Amount", Amount);
        v("Description", Description);
        v("League", League);
    }
};

}  // namespace carrom
