#pragma once
#include <string>

#include "foundation/game/ChestReward.h"
#include "foundation/game/CurrencyData.h"

namespace carrom {

// One chest kind of one league: its unlock time, the mission points that fill it, its shop price and
// its reward.
struct ChestData {
    std::string League;
    std::string Type;
    int MinutesToUnlock = 0;
    int PointsToUnlock = 0;
    CurrencyData Price;
    ChestReward Reward;

    template <class V>
    void Fields(V& v) {
        v("League", League);
        v("Type", Type);
        v("MinutesToUnlock", MinutesToUnlock);
        v("PointsToUnlock", PointsToUnlock);
        v("Price", Price);
        v("Reward", Reward);
    }
};

}  // namespace carrom
