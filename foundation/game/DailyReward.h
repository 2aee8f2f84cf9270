#pragma once

namespace carrom {

// One day of the daily-reward calendar.
struct DailyReward {
    int Coins = 0;
    int Gems = 0;

    template <class V>
    void Fields(V& v) {
        v("Coins", Coins);
        v("Gems", Gems);
    }
};

}  // namespace carrom
