#pragma once

namespace carrom {

// A striker's (or a power's) strength at one upgrade level, and the price of the next upgrade.
struct StrikerParameters {
    int Force = 0;
    int Aim = 0;
    int Time = 0;
    int UpgradePieces = 0;
    int UpgradePrice = 0;
    int UpgradeReward = 0;

    bool operator==(const StrikerParameters&) const = default;

    template <class V>
    void Fields(V& v) {
        v("Force", Force);
        v("Aim", Aim);
        v("Time", Time);
        v("UpgradePieces", UpgradePieces);
        v("UpgradePrice", UpgradePrice);
        v("UpgradeReward", UpgradeReward);
    }
};

}  // namespace carrom
