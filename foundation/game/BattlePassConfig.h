#pragma once
#include <string>
#include <vector>

#include "foundation/game/Season.h"

namespace carrom {

// The battle pass: the premium pass product, the points an advertisement gives, the minutes between
// two premium offers and the seasons.
struct BattlePassConfig {
    std::string PremiumPassProductId;
    int PointsForAd = 0;
    int MinutesIntervalToShowOffer = 0;
    std::vector<Season> Seasons;

    template <class V>
    void Fields(V& v) {
        v("PremiumPassProductId", PremiumPassProductId);
        v("PointsForAd", PointsForAd);
        v("MinutesIntervalToShowOffer", MinutesIntervalToShowOffer);
        v("Seasons", Seasons);
    }
};

}  // namespace carrom
