#pragma once
#include <memory>

#include "chests/luckyshot/LuckyShotConfig.h"
#include "chests/luckyshot/LuckyShotStatus.h"
#include "engine/core/TimeSpan.h"
#include "engine/di/Resolver.h"
#include "foundation/game/UserSaveFile.h"

namespace carrom {

// What the lucky shot has to offer now, read afresh from the user save at every use.
class LuckyShotInfo {
public:
    LuckyShotInfo(std::shared_ptr<LuckyShotConfig> config, std::shared_ptr<UserSaveFile> userSaveFile)
        : _config(std::move(config)), _userSaveFile(std::move(userSaveFile)) {}
    static std::shared_ptr<LuckyShotInfo> Create(eng::Resolver& resolver) {
        return std::make_shared<LuckyShotInfo>(resolver.Get<LuckyShotConfig>(), resolver.Get<UserSaveFile>());
    }

    int PremiumShotsAmount() const { return _userSaveFile->Data().premiumShotsAmount; }
    LuckyShotStatus Status() const;
    // Until the free shot refills; below zero once it has.
    eng::TimeSpan FreeShotTimeLeft() const { return _userSaveFile->Data().freeLuckyShotDate.TimeRemainsFromNow(); }
    bool IsPremium() const { return IsPremium(Status()); }
    static bool IsPremium(LuckyShotStatus status) { return status != LuckyShotStatus::AvailableFree; }
    // The free table for a free shot; the golden one otherwise, also with no shot at all, whose screen
    // offers golden shots.
    const RewardConfig& GetRewardConfig() const { return GetRewardConfig(Status()); }
    const RewardConfig& GetRewardConfig(LuckyShotStatus status) const {
        return _config->GetRewardConfig(IsPremium(status));
    }

    // Spends the shot the status offers and saves at once, before its replay is shown: a golden shot,
    // else the free one (which refills HoursTimer hours from now); every shot counts toward the next
    // board. Returns the status the shot was played with.
    LuckyShotStatus ConsumeShot();
    // Credits the reward of the ring hit by a shot played with `status` (held back for the reward popup)
    // and saves; none for a miss or a ring without a reward.
    std::optional<RewardData> ApplyResult(LuckyShotStatus status, ZoneType hitZone);

    struct PlayedShot {
        LuckyShotStatus status = LuckyShotStatus::NotAvailable;
        std::optional<RewardData> reward;
    };
    // A shot whose recording ends in `hitZone`: spent, and its reward credited (held back for the reward
    // popup), in one write before its replay is shown. A game that ends during the replay has both at
    // its next start; nothing is played again. No reward without a shot to spend.
    PlayedShot PlayShot(ZoneType hitZone);

private:
    std::shared_ptr<LuckyShotConfig> _config;
    std::shared_ptr<UserSaveFile> _userSaveFile;
};

}  // namespace carrom
