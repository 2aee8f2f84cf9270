#pragma once
#include <optional>
#include <string>
#include <vector>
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

    static constexpr size_t SettledGrantsKept = 64;

    // Starts the season afresh: its title, an end `Duration` days from now, stage and points 0, the
    // premium pass only when one was paid for it after the last season ended, and one record per stage
    // (a track with one reward has its second flag set), then saves.
    void SetupSeason(const Season& season);

    // The key the player's file keeps for a claimed stage reward of the running season (see
    // UserSaveFile::HoldsGrant): the season's title and end tell this season from every other one.
    std::string RewardKey(int level, int order, bool isFree) const;
    // Stores the claims whose goods the player's file holds and that this file has not stored (the game
    // ended between the two writes); saves when it stored any. True when it did.
    bool SettleClaims(const std::vector<std::string>& settled);
    bool HoldsGrant(const std::string& key) const;
    // Does not save.
    void MarkGrant(const std::string& key);

    // While points are counted up on screen, the file holds the total they end on, so that quitting
    // during the count-up loses none of them. Empty when nothing is being counted.
    void SetPendingPoints(std::optional<int> points) { _pendingPoints = points; }
    const std::optional<int>& PendingPoints() const { return _pendingPoints; }

    void Save() override;
    // The premium pass of the running season, saved; true once it is (for a store's delivery). A season
    // that has ended sells no pass: one paid after its end (a purchase that completed across it) is the
    // next season's, and the roll-over gives it.
    static bool GrantPremiumPass(BattlePassSaveFile& file);

private:
    std::optional<int> _pendingPoints;
};

}  // namespace carrom
