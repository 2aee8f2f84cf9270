#pragma once
#include <string>

#include "foundation/game/Reward.h"

namespace carrom {

// A mission's target, its reward and the text its title and description are formatted with.
struct MissionParams {
    int Count = 0;
    carrom::Reward Reward;
    std::string TextParams;

    template <class V>
    void Fields(V& v) {
        v("Count", Count);
        v("Reward", Reward);
        v("TextParams", TextParams);
    }
};

}  // namespace carrom
