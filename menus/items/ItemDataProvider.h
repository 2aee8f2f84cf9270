#pragma once
#include <memory>
#include <string>

#include "engine/di/Resolver.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/StrikerInventoryItem.h"
#include "foundation/game/StrikerParameters.h"
#include "foundation/game/UserSaveFile.h"
#include "match/gameplay/IItemDataProvider.h"

namespace carrom {

// Look-ups in the configured inventory and the striker's strength at the player's level of it. Keeps
// nothing itself: the configuration and the save hold it all.
class ItemDataProvider final : public IItemDataProvider {
public:
    ItemDataProvider(std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig,
                     std::shared_ptr<UserSaveFile> userSaveFile);
    static std::shared_ptr<ItemDataProvider> Create(eng::Resolver& resolver);

    // The first configured item with that skin; null for a skin nothing is configured with. Valid until
    // the next application of a configuration document.
    const StrikerInventoryItem* GetStriker(const std::string& key) const;
    const StrikerInventoryItem* GetPower(const std::string& key) const;
    const InventoryItem* GetPuck(const std::string& key) const;

    // The level entry in force for the saved level (a locked striker plays its first level).
    const StrikerParameters& GetStrikerParams(const std::string& strikerSkin) const;
    // The striker's entry with the power's bonus added to force, aim and time.
    StrikerParameters GetStrikerParams(const std::string& strikerSkin, const std::string& powerSkin) const override;
    const StrikerParameters& GetCurrentPowerParams() const;

    // Entry max(level - 1, 0) of an item's table; a zero record for an item without entries, so that a
    // document missing a table never brings a crash.
    static const StrikerParameters& EntryAt(const StrikerInventoryItem* item, int level);

private:
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
    std::shared_ptr<UserSaveFile> _userSaveFile;
};

}  // namespace carrom
