/*
 * Applies pieces and points to the saved statuses under the limits of the configured items, and
 * builds the records that cards show. Strikers and pucks are handled one by one: read the status,
 * compute, save. Powers form a chain in configured order, and the last saved power status tells
 * how far it has come, so HasPowersToUpgrade, GetUnlockingPower and AddPowerPoints all start from
 * it. Level 0 means locked throughout.
 */
#include "menus/items/UpgradeEngine.h"

#include <utility>

namespace carrom {
namespace {

// The view record starts as a copy of the item without its level table.
StrikerViewInfo ViewOf(const StrikerInventoryItem* item, const std::string& skin) {
    StrikerViewInfo info;
    // Assigning through the base reference copies the InventoryItem part alone, which leaves the
    // level table behind. Without an item the defaults stay, and the skin name set next still
    // identifies the record.
    if (item) static_cast<InventoryItem&>(info) = *item;
    info.Skin = skin;
    return info;
}

}  // namespace

UpgradeEngine::UpgradeEngine(std::shared_ptr<UserSaveFile> userSaveFile,
                             std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig,
                             std::shared_ptr<ItemDataProvider> itemDataProvider)
    : _userSaveFile(std::move(userSaveFile)),
      _remoteGlobalConfig(std::move(remoteGlobalConfig)),
      _itemDataProvider(std::move(itemDataProvider)) {}

std::shared_ptr<UpgradeEngine> UpgradeEngine::Create(eng::Resolver& resolver) {
    return std::make_shared<UpgradeEngine>(resolver.Get<UserSaveFile>(), resolver.Get<RemoteGlobalConfig>(),
                                           resolver.Get<ItemDataProvider>());
}

// Levels run from 0 to the number of table entries, so with 10 entries level 10 is the top.
bool UpgradeEngine::IsTopLevel(const ItemStatus& status, const StrikerInventoryItem& item) {
    return status.Level == static_cast<int>(item.ParametersByLevel.size());
}

// Only collects: the level stays as it is even when the pieces would pay for the next one.
// UpgradeStriker spends them.
void UpgradeEngine::AddStrikerPieces(const std::string& skin, int pieces) {
    ItemStatus status = _userSaveFile->GetItemStatus(skin);
    _userSaveFile->SaveItemStatus(skin, status.Level, status.Pieces + pieces);
}

bool UpgradeEngine::UpgradeStriker(const std::string& skin) {
    const StrikerInventoryItem* item = _itemDataProvider->GetStriker(skin);
    if (!item) return false;
    ItemStatus status = _userSaveFile->GetItemStatus(skin);
    auto levels = static_cast<int>(item->ParametersByLevel.size());
    // Entry L of the table holds the price of leaving level L. With 3 entries, levels 0 to 2 can
    // be left and level 3 is the top; the check also keeps the index below in range.
    if (status.Level < 0 || status.Level >= levels) return false;
    int need = item->ParametersByLevel[static_cast<size_t>(status.Level)].UpgradePieces;
    if (status.Pieces < need) return false;
    // Only the price is taken: at level 1 with 25 pieces and a price of 20, the striker goes to
    // level 2 and keeps 5.
    _userSaveFile->SaveItemStatus(skin, status.Level + 1, status.Pieces - need);
    return true;
}

void UpgradeEngine::AddPuckPieces(const std::string& skin, int pieces) {
    const InventoryItem* item = _itemDataProvider->GetPuck(skin);
    if (!item) return;
    ItemStatus status = _userSaveFile->GetItemStatus(skin);
    // A puck has a single unlock, so pieces for one already unlocked are ignored.
    if (status.Level != 0) return;
    int total = status.Pieces + pieces;
    // With 7 pieces saved, 5 added and an unlock count of 10, the total of 12 saves level 1 with 0
    // pieces. With 2 added, the total of 9 is saved at level 0.
    if (total >= item->UnlockPieces)
        _userSaveFile->SaveItemStatus(skin, 1, 0);
    else
        _userSaveFile->SaveItemStatus(skin, 0, total);
}

StrikerViewInfo UpgradeEngine::GetStrikerData(const std::string& skin) const {
    const StrikerInventoryItem* item = _itemDataProvider->GetStriker(skin);
    ItemStatus status = _userSaveFile->GetItemStatus(skin);
    StrikerViewInfo info = ViewOf(item, skin);
    int levels = item ? static_cast<int>(item->ParametersByLevel.size()) : 0;
    info.Level = status.Level;
    info.OldPieces = status.Pieces;
    info.IsTopLevel = status.Level == levels;
    info.OldParams = ItemDataProvider::EntryAt(item, status.Level);
    // The new parameters are those of the next level. At the top the current level is asked for
    // again, so a card shows no change.
    info.NewParams = ItemDataProvider::EntryAt(item, status.Level < levels ? status.Level + 1 : status.Level);
    return info;
}

PucksViewInfo UpgradeEngine::GetPuckData(const std::string& skin) const {
    PucksViewInfo info;
    if (const InventoryItem* item = _itemDataProvider->GetPuck(skin)) static_cast<InventoryItem&>(info) = *item;
    info.Skin = skin;
    ItemStatus status = _userSaveFile->GetItemStatus(skin);
    info.Level = status.Level;
    info.OldPieces = status.Pieces;
    return info;
}

StrikerViewInfo UpgradeEngine::GetPowerData(const std::string& skin) const {
    const StrikerInventoryItem* item = _itemDataProvider->GetPower(skin);
    ItemStatus status = _userSaveFile->GetPowerStatus(skin);
    StrikerViewInfo info = ViewOf(item, skin);
    info.Level = status.Level;
    info.OldPieces = status.Pieces;
    // A power has one set of parameters, read at level 1 even while it is locked, and no next
    // level to compare with.
    info.OldParams = ItemDataProvider::EntryAt(item, 1);
    info.NewParams.reset();
    auto statuses = static_cast<int>(_userSaveFile->Data().powerStatuses.size());
    // For a power this flag marks the end of the saved chain while it is still locked: with 3
    // saved statuses, the power at index 2 with level 0.
    info.IsTopLevel = PowerPosition(skin) + 1 == statuses && status.Level == 0;
    return info;
}

// Index in the configured order, which is the order of the chain, or -1 for a skin that is not
// configured.
int UpgradeEngine::PowerPosition(const std::string& skin) const {
    const auto& powers = _remoteGlobalConfig->Inventory().Powers;
    for (size_t i = 0; i < powers.size(); ++i)
        if (powers[i].Skin == skin) return static_cast<int>(i);
    return -1;
}

bool UpgradeEngine::HasPowersToUpgrade() const {
    const auto& statuses = _userSaveFile->Data().powerStatuses;
    auto configured = _remoteGlobalConfig->Inventory().Powers.size();
    // Fewer statuses than configured powers means that some power has not been opened yet, even if
    // the last saved one is unlocked. With equal counts, work remains only while the last one is
    // locked.
    if (statuses.size() < configured) return true;
    return statuses.size() == configured && !statuses.empty() && statuses.back().Level == 0;
}

bool UpgradeEngine::GetUnlockingPower(const StrikerInventoryItem*& unlockingPower, int& rank, int& pieces) const {
    // Cleared first, so a caller that gets false sees null and zeros. On success the pointer leads
    // into the configuration's own list and must not be kept after that list is replaced.
    unlockingPower = nullptr;
    rank = 0;
    pieces = 0;
    const auto& statuses = _userSaveFile->Data().powerStatuses;
    const auto& powers = _remoteGlobalConfig->Inventory().Powers;
    if (statuses.empty()) return false;
    const ItemStatus& last = statuses.back();
    int position = PowerPosition(last.Name);
    if (position < 0) return false;
    // The last saved power is unlocked, so the next configured one is reported with 0 pieces, even
    // before it has a status of its own.
    if (last.Level == 1) {
        if (position + 1 >= static_cast<int>(powers.size())) return false;
        unlockingPower = &powers[static_cast<size_t>(position + 1)];
        rank = position + 1;
        return true;
    }
    if (last.Level == 0) {
        unlockingPower = &powers[static_cast<size_t>(position)];
        rank = position + 1;
        pieces = last.Pieces;
        return true;
    }
    return false;
}

void UpgradeEngine::OpenPower(const StrikerInventoryItem& power) {
    // AddPowerPoints looks at the last saved status again after this call, so the record written
    // here is what moves the chain on.
    ItemStatus status = _userSaveFile->GetPowerStatus(power.Skin);
    if (status.Level > 0)
        _userSaveFile->SavePowerStatus(power.Skin, 1, status.Pieces);
    else
        _userSaveFile->SavePowerStatus(power.Skin, 0, 0);
}

void UpgradeEngine::AddPowerPoints(int powerPoints) {
    const auto& powers = _remoteGlobalConfig->Inventory().Powers;
    // Each step opens or fills one power, so the chain ends within twice its length even on a save that
    // lists a power twice.
    for (size_t steps = 0; steps <= 2 * powers.size() && HasPowersToUpgrade(); ++steps) {
        // Read again on each pass, because the pass before may have added a status or changed the
        // last one.
        ItemStatus last = _userSaveFile->Data().powerStatuses.back();
        int position = PowerPosition(last.Name);
        // A saved power the configuration lacks: the chain cannot go on from it.
        if (position < 0 || position + 1 > static_cast<int>(powers.size())) return;
        // The last power is already unlocked, so the next one is opened without spending points
        // and the following pass fills it.
        if (last.Level >= 1) {
            if (position + 1 >= static_cast<int>(powers.size())) return;
            OpenPower(powers[static_cast<size_t>(position + 1)]);
            continue;
        }
        const StrikerInventoryItem& power = powers[static_cast<size_t>(position)];
        // With 50 points, 30 pieces saved and an unlock count of 60, the total is 80: the power
        // unlocks and 20 points go on to the next. If that one needs 100, the next pass saves 20
        // pieces on it and stops.
        int total = powerPoints + last.Pieces;
        if (total < power.UnlockPieces) {
            _userSaveFile->SavePowerStatus(power.Skin, 0, total);
            return;
        }
        _userSaveFile->SavePowerStatus(power.Skin, 1, 0);
        // Points left over after the last power of the chain are dropped.
        if (!HasPowersToUpgrade()) return;
        powerPoints = total - power.UnlockPieces;
        OpenPower(powers[static_cast<size_t>(position + 1)]);
    }
}

}  // namespace carrom
