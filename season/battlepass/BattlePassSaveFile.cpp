/*
 * Keeps the battle pass's state: a new season replaces the stage records and saves, and claims are
 * matched with the player's file through text keys that RewardKey writes and SettleClaims parses
 * back. Both build on ClaimPrefix, so the key layout must change in both together. Save writes the
 * live data, or, while a total is pending, a copy holding that total, so memory and disk may
 * differ until it is reset.
 */
#include "season/battlepass/BattlePassSaveFile.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/core/TimeSpan.h"
#include "engine/log/Log.h"

namespace carrom {
namespace {

// The running season's claims: its title and end tell it from every other season, also from a later run
// of the same one.
std::string ClaimPrefix(const BattlePassData& data) {
    return "season/" + data.CurrentSeason + "/" + std::to_string(data.SeasonEnd.Value().Ticks()) + "/";
}

}  // namespace

void BattlePassSaveFile::SetupSeason(const Season& season) {
    BattlePassData& data = Data();
    data.CurrentSeason = season.Title;
    data.SeasonEnd.SetupFromNow(eng::TimeSpan::FromDays(season.Duration));
    data.CurrentStage.SetValue(0);
    data.SeasonPoints.SetValue(0);
    // Read before the next line clears it, so a pass paid for late serves one season only.
    data.ownsBattlePass.SetValue(data.PremiumForNextSeason);
    data.PremiumForNextSeason = false;
    data.StageSaves.clear();
    for (const Stage& stage : season.Stages) {
        StageSave record;
        // An empty track has this flag set too, so it never looks as if a second reward were
        // waiting.
        record.FreeRewardsCollected[1] = stage.FreeRewards.size() < 2;
        record.PremiumRewardsCollected[1] = stage.PremiumRewards.size() < 2;
        data.StageSaves.push_back(std::move(record));
    }
    // Dropped before saving: otherwise Save would write the old season's total in place of the 0
    // set above.
    _pendingPoints.reset();
    Save();
}

bool BattlePassSaveFile::GrantPremiumPass(BattlePassSaveFile& file) {
    BattlePassData& data = file.Data();
    if (!data.CurrentSeason.empty() && data.SeasonEnd.IsOver())
        data.PremiumForNextSeason = true;
    else
        data.ownsBattlePass.SetValue(true);
    file.Save();
    return true;
}

// The reward at stage 3, order 0 on the free track gives the season's prefix followed by
// "3/0/free".
std::string BattlePassSaveFile::RewardKey(int level, int order, bool isFree) const {
    return ClaimPrefix(Data()) + std::to_string(level) + "/" + std::to_string(order) + "/" +
           (isFree ? "free" : "premium");
}

bool BattlePassSaveFile::SettleClaims(const std::vector<std::string>& settled) {
    BattlePassData& data = Data();
    const std::string prefix = ClaimPrefix(data);
    bool stored = false;
    for (const std::string& key : settled) {
        // Keys of other seasons, and grants that are not stage rewards, are passed over.
        if (key.rfind(prefix, 0) != 0) continue;
        int level = -1, order = -1;
        char track[16] = {};
        if (std::sscanf(key.c_str() + prefix.size(), "%d/%d/%15s", &level, &order, track) != 3) continue;
        const std::string kind = track;
        // The bounds keep a damaged key from growing the vectors below without limit; an unknown
        // track name is skipped, too.
        if (level < 0 || order < 0 || level > 10000 || order > 100 || (kind != "free" && kind != "premium")) continue;
        const bool isFree = kind == "free";
        if (level >= static_cast<int>(data.StageSaves.size())) data.StageSaves.resize(level + 1);
        auto& flags = isFree ? data.StageSaves[level].FreeRewardsCollected : data.StageSaves[level].PremiumRewardsCollected;
        if (order >= static_cast<int>(flags.size())) flags.resize(order + 1, false);
        // A claim already stored does not count as a change, so a second run over the same keys
        // writes nothing.
        if (flags[order]) continue;
        flags[order] = true;
        stored = true;
    }
    if (stored) Save();
    return stored;
}

bool BattlePassSaveFile::HoldsGrant(const std::string& key) const {
    const auto& settled = Data().SettledGrants;
    return std::find(settled.begin(), settled.end(), key) != settled.end();
}

void BattlePassSaveFile::MarkGrant(const std::string& key) {
    auto& settled = Data().SettledGrants;
    if (HoldsGrant(key)) return;
    settled.push_back(key);
    // New keys go to the end, so the oldest are dropped: with 65 held, the first is erased and 64
    // stay.
    if (settled.size() > SettledGrantsKept)
        settled.erase(settled.begin(), settled.end() - static_cast<std::ptrdiff_t>(SettledGrantsKept));
}

void BattlePassSaveFile::Save() {
    if (!_pendingPoints) return UserFile<BattlePassData>::Save();
    try {
        // The total goes into a copy, so the live points, which the screen follows, keep counting
        // from where they are. A failed write is logged and not thrown to the caller.
        BattlePassData written = FileIOHelper::Clone(Data());
        written.SeasonPoints.SetValue(*_pendingPoints);
        BeforeSave();
        FileIOHelper::Save(FileName(), written);
        AfterSave();
    } catch (const std::exception& e) {
        eng::EngineLog::Exception(e);
    }
}

}  // namespace carrom
