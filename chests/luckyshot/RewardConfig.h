#pragma once
#include <optional>
#include <vector>

#include "chests/luckyshot/LuckyShotStatus.h"
#include "foundation/game/CurrencyData.h"

namespace carrom {

struct RewardData {
    carrom::ZoneType zoneType = carrom::ZoneType::None;
    CurrencyData currencyReward;
};

// The gems each ring of the lucky-shot target pays.
class RewardConfig {
public:
    // The configured list runs from the outer ring in: its last number pays zone One, the one before it
    // zone Two, and so on. The list itself is left as it is: it belongs to the configuration.
    void Setup(const std::vector<int>& jsonRewards);
    const std::vector<RewardData>& Rewards() const { return _rewards; }
    // The first reward of that zone, or none.
    std::optional<RewardData> GetReward(ZoneType zoneType) const;

private:
    std::vector<RewardData> _rewards;
};

}  // namespace carrom
