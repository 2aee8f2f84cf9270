/*
 * Works out which shot the user save offers, spends it and credits what it won. In PlayShot,
 * ConsumeShot takes the shot that Status names, then ApplyResult looks the ring up in the table of
 * that same status. The status is handed on because spending can change the next answer: after the
 * last golden shot, Status may already say free or none.
 */
#include "chests/luckyshot/LuckyShotInfo.h"

#include "engine/core/TimeSpan.h"

namespace carrom {

LuckyShotStatus LuckyShotInfo::Status() const {
    if (PremiumShotsAmount() > 0) return LuckyShotStatus::AvailablePremium;
    if (_userSaveFile->Data().freeLuckyShotDate.IsOver()) return LuckyShotStatus::AvailableFree;
    return LuckyShotStatus::NotAvailable;
}

LuckyShotStatus LuckyShotInfo::ConsumeShot() {
    LuckyShotStatus status = Status();
    if (status == LuckyShotStatus::NotAvailable) return status;
    UserData& data = _userSaveFile->Data();
    if (status == LuckyShotStatus::AvailablePremium)
        data.premiumShotsAmount -= 1;
    else if (status == LuckyShotStatus::AvailableFree)
        data.freeLuckyShotDate.SetupFromNow(eng::TimeSpan::FromHours(_config->HoursTimer()));
    data.luckyShotsPlayed += 1;
    _userSaveFile->Save();
    return status;
}

LuckyShotInfo::PlayedShot LuckyShotInfo::PlayShot(ZoneType hitZone) {
    // Opened before both steps and kept until the return, since each of them saves by itself.
    UserSaveFile::SaveBatch batch(*_userSaveFile);
    PlayedShot shot;
    shot.status = ConsumeShot();
    if (shot.status != LuckyShotStatus::NotAvailable) shot.reward = ApplyResult(shot.status, hitZone);
    return shot;
}

std::optional<RewardData> LuckyShotInfo::ApplyResult(LuckyShotStatus status, ZoneType hitZone) {
    if (hitZone == ZoneType::None) return std::nullopt;
    auto reward = GetRewardConfig(status).GetReward(hitZone);
    if (reward) _userSaveFile->ChangeBalance(reward->currencyReward, true);
    return reward;
}

}  // namespace carrom
