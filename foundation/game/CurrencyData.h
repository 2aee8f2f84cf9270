#pragma once
#include "foundation/game/CurrencyType.h"

namespace carrom {

// An amount of one currency: a price, a reward, a balance change.
struct CurrencyData {
    CurrencyType type = CurrencyType::Coins;
    int value = 0;

    CurrencyData() = default;
    CurrencyData(CurrencyType currencyType, int amount) : type(currencyType), value(amount) {}

    template <class V>
    void Fields(V& v) {
        v("type", type);
        v("value", value);
    }
};

}  // namespace carrom
