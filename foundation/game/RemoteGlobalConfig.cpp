/*
 * Builds the configuration record from the shipped document and answers item lookups from it. The
 * lookups share two templates that scan the inventory lists afresh at each call, so results follow
 * the latest load. Callers get copies, not references into the lists.
 */
#include "foundation/game/RemoteGlobalConfig.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace carrom {
namespace {

// The comparison is exact, so a skin name differing in case finds nothing.
template <class Item>
std::optional<Item> FindSkin(const std::vector<Item>& items, const std::string& skinName) {
    auto it = std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.Skin == skinName; });
    if (it == items.end()) return std::nullopt;
    return *it;
}

// With MinLevels 1, 5 and 3, level 3 yields the first and third skins; no match yields an empty
// list.
template <class Item>
std::vector<std::string> SkinsBy(const std::vector<Item>& items, int level) {
    std::vector<std::string> skins;
    for (const auto& item : items)
        if (item.MinLevel <= level) skins.push_back(item.Skin);
    return skins;
}

}  // namespace

RemoteGlobalConfig::RemoteGlobalConfig(std::string keyName, std::string defaultText, GlobalConfig data)
    : RemoteJsonFile<GlobalConfig>(std::move(keyName), std::move(defaultText), std::move(data)) {}

std::shared_ptr<RemoteGlobalConfig> RemoteGlobalConfig::CreateShipped(const std::filesystem::path& folder) {
    std::string text = ConfigAsset::ReadText(DefaultDocumentFile, folder);
    GlobalConfig data;
    // A parsing exception is logged and not passed on, so the caller still gets an object; an
    // exception from ReadText above is outside this guard.
    try {
        eng::PlainJson::FromJsonOverwrite(data, text);
    } catch (const std::exception& e) {
        eng::EngineLog::Exception(e);
    }
    // The text is moved only here, after parsing has read it.
    return std::make_shared<RemoteGlobalConfig>(std::string(DefaultKeyName), std::move(text), std::move(data));
}

std::optional<StrikerInventoryItem> RemoteGlobalConfig::GetStrikerData(const std::string& skinName) const {
    return FindSkin(Inventory().Strikers, skinName);
}

std::optional<StrikerInventoryItem> RemoteGlobalConfig::GetPowerData(const std::string& skinName) const {
    return FindSkin(Inventory().Powers, skinName);
}

std::optional<InventoryItem> RemoteGlobalConfig::GetPuckData(const std::string& skinName) const {
    return FindSkin(Inventory().Pucks, skinName);
}

std::vector<std::string> RemoteGlobalConfig::GetAllStrikerSkinsBy(int level) const {
    return SkinsBy(Inventory().Strikers, level);
}

std::vector<std::string> RemoteGlobalConfig::GetAllPuckSkinsBy(int level) const {
    return SkinsBy(Inventory().Pucks, level);
}

}  // namespace carrom
