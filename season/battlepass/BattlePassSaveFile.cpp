#include "season/battlepass/BattlePassSaveFile.h"

#include <exception>

#include "engine/core/TimeSpan.h"
#include "engine/log/Log.h"

namespace carrom {

void BattlePassSaveFile::SetupSeason(const Season& season) {
    BattlePassData& data = Data();
    data.CurrentSeason = season.Title;
    data.SeasonEnd.SetupFromNow(eng::TimeSpan::FromDays(season.Duration));
    data.CurrentStage.SetValue(0);
    data.SeasonPoints.SetValue(0);
    data.ownsBattlePass.SetValue(false);
    data.StageSaves.clear();
    for (const Stage& stage : season.Stages) {
        StageSave record;
        record.FreeRewardsCollected[1] = stage.FreeRewards.size() < 2;
        record.PremiumRewardsCollected[1] = stage.PremiumRewards.size() < 2;
        data.StageSaves.push_back(std::move(record));
    }
    _pendingPoints.reset();
    Save();
}

void BattlePassSaveFile::Save() {
    if (!_pendingPoints) return UserFile<BattlePassData>::Save();
    try {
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
