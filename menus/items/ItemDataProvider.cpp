/*
 * Finds configured items by skin and picks the entry of their table that fits a level. Strikers
 * use the level held in the save and powers use level 1; both go through EntryAt, which settles
 * missing items and levels outside the table.
 */
#include "menus/items/ItemDataProvider.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace carrom {
namespace {

// Returns a pointer into the configuration's own list, not a copy; with duplicate skins the first
// one wins.
template <class Item>
const Item* FindSkin(const std::vector<Item>& items, const std::string& key) {
    auto found = std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.Skin == key; });
    return found == items.end() ? nullptr : &*found;
}

// Lives as long as the program, so EntryAt can return a reference to it.
const StrikerParameters NoParameters{};

}  // namespace

ItemDataProvider::ItemDataProvider(std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig,
                                   std::shared_ptr<UserSaveFile> userSaveFile)
    : _remoteGlobalConfig(std::move(remoteGlobalConfig)), _userSaveFile(std::move(userSaveFile)) {}

std::shared_ptr<ItemDataProvider> ItemDataProvider::Create(eng::Resolver& resolver) {
    return std::make_shared<ItemDataProvider>(resolver.Get<RemoteGlobalConfig>(), resolver.Get<UserSaveFile>());
}

const StrikerInventoryItem* ItemDataProvider::GetStriker(const std::string& key) const {
    return FindSkin(_remoteGlobalConfig->Inventory().Strikers, key);
}

const StrikerInventoryItem* ItemDataProvider::GetPower(const std::string& key) const {
    return FindSkin(_remoteGlobalConfig->Inventory().Powers, key);
}

const InventoryItem* ItemDataProvider::GetPuck(const std::string& key) const {
    return FindSkin(_remoteGlobalConfig->Inventory().Pucks, key);
}

const StrikerParameters& ItemDataProvider::EntryAt(const StrikerInventoryItem* item, int level) {
    if (!item || item->ParametersByLevel.empty()) return NoParameters;
    // Raised to 0 before the cast, since -1 would become a huge index. With three entries, level 0
    // gives the first, level 2 the second and level 7 the last. The empty table is ruled out above
    // because size() - 1 would wrap around.
    auto index = static_cast<size_t>(std::max(level - 1, 0));
    return item->ParametersByLevel[std::min(index, item->ParametersByLevel.size() - 1)];
}

const StrikerParameters& ItemDataProvider::GetStrikerParams(const std::string& strikerSkin) const {
    return EntryAt(GetStriker(strikerSkin), _userSaveFile->GetItemStatus(strikerSkin).Level);
}

StrikerParameters ItemDataProvider::GetStrikerParams(const std::string& strikerSkin,
                                                     const std::string& powerSkin) const {
    const StrikerParameters& striker = GetStrikerParams(strikerSkin);
    const StrikerParameters& power = EntryAt(GetPower(powerSkin), 1);
    // Returned by value, as the sum is stored nowhere that a reference could point to.
    StrikerParameters sum;
    sum.Force = striker.Force + power.Force;
    sum.Aim = striker.Aim + power.Aim;
    sum.Time = striker.Time + power.Time;
    return sum;
}

const StrikerParameters& ItemDataProvider::GetCurrentPowerParams() const {
    return EntryAt(GetPower(_userSaveFile->Profile().powerSkin.Value()), 1);
}

}  // namespace carrom
