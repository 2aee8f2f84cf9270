#pragma once

namespace carrom {

// What a new player's balance starts at, granted once on the first launch.
struct StartBalance {
    int Coins = 0;
    int Gems = 0;

    template <class V>
    void Fields(V& v) {
        v("Coins", Coins);
        v("Gems", Gems);
    }
};

}  // namespace carrom
