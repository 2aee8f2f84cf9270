#pragma once
#include <cstdint>
#include <vector>

#include "foundation/game/DateDailyReward.h"

namespace carrom {

// The daily-reward calendar and the id of its pending local notification.
struct DailyRewardData {
    std::vector<DateDailyReward> Rewards;
    int notificationId = 0;
    // The number last given to a day; later than every one given before, also after a reset.
    int64_t LastNumber = 0;

    template <class V>
    void Fields(V& v) {
        v("Rewards", Rewards);
        v("notificationId", notificationId);
        v("LastNumber", LastNumber);
    }
};

}  // namespace carrom
