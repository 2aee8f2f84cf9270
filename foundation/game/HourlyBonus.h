#pragma once

namespace carrom {

// The free coins: how many, and how many hours apart.
struct HourlyBonus {
    int HoursPeriod = 0;
    int CoinsAmount = 0;

    template <class V>
    void Fields(V& v) {
        v("HoursPeriod", HoursPeriod);
        v("CoinsAmount", CoinsAmount);
    }
};

}  // namespace carrom
