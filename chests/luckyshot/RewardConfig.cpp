/*
 * Numbers a gem list from its back: {5, 10, 20} pays 20 in zone 1, 10 in zone 2 and 5 in zone 3;
 * other zones have no reward.
 */
#include "chests/luckyshot/RewardConfig.h"

namespace carrom {

void RewardConfig::Setup(const std::vector<int>& jsonRewards) {
    _rewards.clear();
    int zone = 1;
    for (auto it = jsonRewards.rbegin(); it != jsonRewards.rend(); ++it, ++zone)
        _rewards.push_back({static_cast<ZoneType>(zone), CurrencyData(CurrencyType::Gems, *it)});
}

std::optional<RewardData> RewardConfig::GetReward(ZoneType zoneType) const {
    for (const RewardData& reward : _rewards)
        if (reward.zoneType == zoneType) return reward;
    return std::nullopt;
}

}  // namespace carrom
