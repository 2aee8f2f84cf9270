#pragma once
#include <memory>
#include <string>

#include "engine/di/Resolver.h"
#include "foundation/game/ItemStatus.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/StrikerInventoryItem.h"
#include "foundation/game/UserSaveFile.h"
#include "menus/items/ItemDataProvider.h"
#include "menus/items/StrikerViewInfo.h"

namespace carrom {

// Every change to the saved item and power statuses: striker pieces and levels, puck unlocks and the
// chain of powers that power points unlock one after another. Each change is saved as it is made.
class UpgradeEngine {
public:
    UpgradeEngine(std::shared_ptr<UserSaveFile> userSaveFile, std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig,
                  std::shared_ptr<ItemDataProvider> itemDataProvider);
    static std::shared_ptr<UpgradeEngine> Create(eng::Resolver& resolver);

    static bool IsTopLevel(const ItemStatus& status, const StrikerInventoryItem& item);

    void AddStrikerPieces(const std::string& skin, int pieces);
    // One level up when the saved pieces pay for it; also what unlocks a locked striker. Says whether it
    // did.
    bool UpgradeStriker(const std::string& skin);
    // Unlocks a locked puck once its pieces reach the unlock count; leftover pieces are not kept.
    void AddPuckPieces(const std::string& skin, int pieces);

    StrikerViewInfo GetStrikerData(const std::string& skin) const;
    PucksViewInfo GetPuckData(const std::string& skin) const;
    StrikerViewInfo GetPowerData(const std::string& skin) const;

    bool HasPowersToUpgrade() const;
    // The power collecting points now, the rank shown for it and its points; false once all are unlocked.
    bool GetUnlockingPower(const StrikerInventoryItem*& unlockingPower, int& rank, int& pieces) const;
    // Pours points into the chain; may unlock several powers, the rest staying on the next one.
    void AddPowerPoints(int powerPoints);

private:
    int PowerPosition(const std::string& skin) const;
    // Opens the chain's next power. One the player already owns (bought for gems) is recorded owned,
    // never re-locked.
    void OpenPower(const StrikerInventoryItem& power);

    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
    std::shared_ptr<ItemDataProvider> _itemDataProvider;
};

}  // namespace carrom
