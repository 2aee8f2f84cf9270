#pragma once
#include <functional>
#include <string>

#include "engine/reactive/Event.h"
#include "season/missions/MissionsData.h"

namespace carrom {

// The owner of the missions state: the slots, the missions chest and the two reserves.
class IMissionsSaveHandler {
public:
    virtual ~IMissionsSaveHandler() = default;

    // The state after regaining reserves and refilling collected slots (built first on first use).
    virtual MissionsData& GetMissionsData() = 0;
    virtual bool CanReplaceMission() = 0;
    // A new mission in the slot; `changeReserve` spends a replacement (after an advertisement). Nothing is
    // spent when no other mission can take the slot.
    virtual void ReloadMission(int index, bool changeReserve) = 0;
    // A replacement bought for the slot: marks it in the player's file without saving, for the purchase's
    // write to carry with its price. The slot is replaced at the next look (GetMissionsData, also after a
    // restart), once. False, and nothing marked, when the slot holds no mission or no other can take it.
    virtual bool MarkReplacementPaid(int index) = 0;
    // Raised after each refresh with whether some slot waits to be collected.
    virtual eng::Event<bool>& MissionsStatusChanged() = 0;
    virtual bool HasCompletedMissions() = 0;
    // A fresh state in memory; it is written by the next refresh.
    virtual void SetInitialSaveData() = 0;
    // The key the player's file keeps for the missions chest being filled (UserSaveFile::HoldsGrant): its
    // contents are saved there with this key, and the chest is then replaced (CollectChestRewardMessage).
    // A chest whose key the player's file holds is replaced at the next look, never opened again.
    virtual std::string ChestGrantKey() = 0;
    // The progress match number `match` owes the missions, once: `post` posts the match's events, and
    // every step they make is saved in one write with the match's number. False, and nothing posted, when
    // that match (or a later one) was taken already.
    virtual bool ApplyMatchProgress(int match, const std::function<void()>& post) = 0;
};

}  // namespace carrom
