#pragma once

namespace carrom {

// What collecting a mission pays: coins, gems, points toward the missions chest (MP) and season
// points (CP).
struct Reward {
    int Coins = 0;
    int Gems = 0;
    int MP = 0;
    int CP = 0;

    template <class V>
    void Fields(V& v) {
        v("Coins", Coins);
        v("Gems", Gems);
        v("MP", MP);
        v("CP", CP);
    }
};

}  // namespace carrom
