#pragma once
#include <string>
#include <vector>

#include "engine/reactive/ReactiveProperty.h"
#include "foundation/game/StageSave.h"
#include "foundation/save/date/DateTimeSave.h"

namespace carrom {

// The running season: which one, whether the premium pass is owned, the points earned, the furthest
// stage shown, when it ends and what of each stage has been collected. The member order is the file's.
struct BattlePassData {
    std::string CurrentSeason;
    eng::ReactiveProperty<bool> ownsBattlePass{false};
    eng::ReactiveProperty<int> SeasonPoints{0};
    eng::ReactiveProperty<int> CurrentStage{0};
    DateTimeSave SeasonEnd;
    std::vector<StageSave> StageSaves;
    // The number of the last match whose season points were added (UserData::pendingSeasonMatch); kept
    // across seasons.
    int LastMatchPoints = 0;
    // The grants of other files whose season points this file holds (a mission's reward), by key, the
    // latest BattlePassSaveFile::SettledGrantsKept; kept across seasons, like LastMatchPoints.
    std::vector<std::string> SettledGrants;
    // A premium pass paid after the running season had ended and before it rolled over: it is the next
    // season's, given by the roll-over.
    bool PremiumForNextSeason = false;

    template <class V>
    void Fields(V& v) {
        v("CurrentSeason", CurrentSeason);
        v("ownsBattlePass", ownsBattlePass);
        v("SeasonPoints", SeasonPoints);
        v("CurrentStage", CurrentStage);
        v("SeasonEnd", SeasonEnd);
        v("StageSaves", StageSaves);
        v("LastMatchPoints", LastMatchPoints);
        v("SettledGrants", SettledGrants);
        v("PremiumForNextSeason", PremiumForNextSeason);
    }
};

}  // namespace carrom
