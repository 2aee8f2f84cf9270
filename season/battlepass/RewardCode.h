#pragma once

namespace carrom {

// The kinds of battle-pass rewards, as the configuration spells them.
struct RewardCode {
    static constexpr const char* Coins = "Coins";
    static constexpr const char* Gems = "Gems";
    static constexpr const char* LuckyShot = "LuckyShot";
    static constexpr const char* Chest = "Chest";
    static constexpr const char* Avatar = "Avatar";
    static constexpr const char* Power = "Power";
};

}  // namespace carrom
