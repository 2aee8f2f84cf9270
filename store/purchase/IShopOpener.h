#pragma once
#include "engine/tasks/Task.h"
#include "foundation/game/CurrencyType.h"

namespace carrom {

// The main menu's way into the shop, scrolled to a currency's offers.
class IShopOpener {
public:
    virtual ~IShopOpener() = default;
    virtual void ToShop(CurrencyType currencyType) = 0;
};

// Shows a reward already saved and held back from the balance on screen, finishing once the player has
// seen it.
class IRewardShower {
public:
    virtual ~IRewardShower() = default;
    virtual eng::Task<> ShowHeldBackRewardAsync(CurrencyType currencyType, int amount) = 0;
};

}  // namespace carrom
