#pragma once
#include <vector>

#include "foundation/game/DateDailyReward.h"

namespace carrom {

// The daily-reward calendar and the id of its pending local notification.
struct DailyRewardData {
    std::vector<DateDailyReward> Rewards;
    int notificationId = 0;

    template <class V>
    void Fields(V& v) {
        v("Rewards", Rewards);
        v("notificationId", notificationId);
    }
};

}  // namespace carrom
