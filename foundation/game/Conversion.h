#pragma once

namespace carrom {

// One gems-to-coins pack: so many gems buy so many coins.
struct Conversion {
    int Coins = 0;
    int Gems = 0;

    template <class V>
    void Fields(V& v) {
        v("Coins", Coins);
        v("Gems", Gems);
    }
};

}  // namespace carrom
