#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "menus/currency/CurrencyView.h"

namespace carrom {

// The player's coins and gems side by side.
class BalancePanel final : public eng::Component {
public:
    void SetViews(CurrencyView* coins, CurrencyView* gems) {
        _coinsView = coins;
        _gemsView = gems;
    }
    // A new list on every call: coins, then gems.
    std::vector<CurrencyView*> Views() const { return {_coinsView.Get(), _gemsView.Get()}; }
    CurrencyView* GetView(CurrencyType type) const {
        switch (type) {
            case CurrencyType::Coins:
                return _coinsView.Get();
            case CurrencyType::Gems:
                return _gemsView.Get();
        }
        return nullptr;
    }

private:
    eng::Ref<CurrencyView> _coinsView;
    eng::Ref<CurrencyView> _gemsView;
};

}  // namespace carrom
