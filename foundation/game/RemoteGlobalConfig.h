#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/game/ConfigAsset.h"
#include "foundation/game/GlobalConfig.h"
#include "foundation/remote_config/RemoteJsonFile.h"

namespace carrom {

// The game-design configuration: the remote document under its key, cached as the file "GlobalConfig",
// with the shipped default behind both. Data() is one record, refilled in place by every Load, so
// holders of it see later loads; a copy of a section keeps what it copied.
class RemoteGlobalConfig final : public RemoteJsonFile<GlobalConfig> {
public:
    static constexpr std::string_view DefaultKeyName = "GlobalConfig";
    static constexpr std::string_view DefaultDocumentFile = "GlobalConfig.json";

    // `data` holds what the record carries until a document is applied.
    RemoteGlobalConfig(std::string keyName, std::string defaultText, GlobalConfig data = {});

    // The game's configured instance: the default key and the shipped default document (from the
    // configuration folder), whose values the record also carries from the start.
    static std::shared_ptr<RemoteGlobalConfig> CreateShipped(
        const std::filesystem::path& folder = ConfigAsset::Folder());

    carrom::Inventory& Inventory() { return Data().Inventory; }
    const carrom::Inventory& Inventory() const { return Data().Inventory; }

    // Copies of the first item with that skin, or none: a later load may replace the lists.
    std::optional<StrikerInventoryItem> GetStrikerData(const std::string& skinName) const;
    std::optional<StrikerInventoryItem> GetPowerData(const std::string& skinName) const;
    std::optional<InventoryItem> GetPuckData(const std::string& skinName) const;

    // The skins open at `level` (MinLevel at most `level`), in list order.
    std::vector<std::string> GetAllStrikerSkinsBy(int level) const;
    std::vector<std::string> GetAllPuckSkinsBy(int level) const;
};

}  // namespace carrom
