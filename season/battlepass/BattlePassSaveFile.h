#pragma once
#include <optional>
#include <string>
#include <utility>

#include "foundation/game/Season.h"
#include "foundation/save/local/UserFile.h"
#include "season/battlepass/BattlePassData.h"

namespace carrom {

// The battle pass's save, "BattlePassData".
class BattlePassSaveFile final : public UserFile<BattlePassData> {
public:
    explicit BattlePassSaveFile(BattlePassData data = {}, std::string fileName = {})
        : UserFile<BattlePassData>(std::move(data), std::move(fileName)) {}

    // Starts the season afresh: its title, an end `Duration` days from now, stage and points 0, no
    // premium pass and one record per stage (a track with one reward has its second flag set), then saves.
    void SetupSeason(const Season& season);

    // While points are counted up on screen, the file holds the total they end on, so that quitting
    // during the count-up loses none of them. Empty when nothing is being counted.
    void SetPendingPoints(std::optional<int> points) { _pendingPoints = points; }
    const std::optional<int>& PendingPoints() const { return _pendingPoints; }

    void Save() override;
    // The premium pass of the running season, saved; true once it is (for a store's delivery).
    static bool GrantPremiumPass(BattlePassSaveFile& file) {
        file.Data().ownsBattlePass.SetValue(true);
        file.Save();
        return true;
    }

private:
    std::optional<int> _pendingPoints;
};

}  // namespace carrom
