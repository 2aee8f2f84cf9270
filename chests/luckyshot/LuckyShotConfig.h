#pragma once
#include <string>
#include <vector>

#include "chests/luckyshot/RewardConfig.h"

namespace carrom {

class RemoteGlobalConfig;

// The store product that sells golden shots and how many one purchase gives.
class ShotProductInfo {
public:
    const std::string& ID() const { return _id; }
    int ShotCount() const { return _shotCount; }
    void Setup(std::string id, int shotCount) {
        _id = std::move(id);
        _shotCount = shotCount;
    }

private:
    std::string _id;
    int _shotCount = 3;
};

// The lucky-shot game: the free shot's refill time, the reward tables of a free and of a golden shot,
// the golden-shot product, the result texts and the boards played in turn. The tables and the product
// follow the configuration last applied.
class LuckyShotConfig {
public:
    void SetupConfig(const RemoteGlobalConfig& remoteGlobalConfig);

    int HoursTimer() const { return _hoursTimer; }
    const RewardConfig& GetRewardConfig(bool isPremium) const {
        return isPremium ? _rewardPremiumConfig : _rewardConfig;
    }
    const std::string& GetResultText(bool isWin) const { return isWin ? _winText : _loseText; }
    const ShotProductInfo& ShotProduct() const { return _goldenShotProduct; }
    // The board template of the shot with that number: the boards are played in order, round and round.
    // Empty when none is set.
    std::string GetArrangement(int index) const;

    // Editor values.
    void SetHoursTimer(int hours) { _hoursTimer = hours; }
    void SetArrangements(std::vector<std::string> arrangements) { _arrangements = std::move(arrangements); }

    // The configuration's lists as given (what the free and golden tables are built from).
    const std::vector<int>& FreeRewards() const { return _freeRewards; }
    const std::vector<int>& GoldenRewards() const { return _goldenRewards; }
    const std::string& GoldenShotsProductId() const { return _goldenShotProduct.ID(); }
    int GoldenShotsCount() const { return _goldenShotProduct.ShotCount(); }

private:
    int _hoursTimer = 24;
    RewardConfig _rewardConfig;
    RewardConfig _rewardPremiumConfig;
    std::vector<std::string> _arrangements;
    ShotProductInfo _goldenShotProduct;
    std::string _winText = "Nice Shot!";
    std::string _loseText = "Don't Give Up!";
    std::vector<int> _freeRewards;
    std::vector<int> _goldenRewards;
};

}  // namespace carrom
