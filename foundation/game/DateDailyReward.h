#pragma once
#include <cstdint>

#include "engine/core/DateTime.h"
#include "foundation/game/DailyReward.h"

namespace carrom {

// One day of the player's daily-reward calendar: its date, what it gives and how far it has gone.
struct DateDailyReward {
    int64_t DateTicks = 0;
    DailyReward Reward;
    bool Activated = false;
    bool Collected = false;
    // Tells this day from every other one (DailyRewardData::LastNumber): the player's file keeps its
    // reward's key by it. 0 for none yet.
    int64_t Number = 0;

    eng::DateTime Date() const { return eng::DateTime(DateTicks); }
    void SetDate(eng::DateTime date) { DateTicks = date.Ticks(); }

    template <class V>
    void Fields(V& v) {
        v("DateTicks", DateTicks);
        v("Reward", Reward);
        v("Activated", Activated);
        v("Collected", Collected);
        v("Number", Number);
    }
};

}  // namespace carrom
