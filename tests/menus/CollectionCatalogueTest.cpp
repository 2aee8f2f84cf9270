#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "menus/skins/SkinArt.h"
#include "menus/skins/SkinInfo.h"
#include "tests/menus/MenuTestKit.h"

namespace carrom::testing {
namespace {

template <class Item>
std::set<std::string> Configured(const std::vector<Item>& items) {
    std::set<std::string> skins;
    for (const auto& item : items) skins.insert(item.Skin);
    return skins;
}

std::set<std::string> Drawn(const SkinInfo::Models& models) {
    std::set<std::string> skins;
    for (const auto& model : models)
        if (model->Sprite()) skins.insert(model->Name());
    return skins;
}

// The shipped configuration and the sprite catalogue name the same strikers, pucks and powers: every
// configured item has a picture that loads, and every picture an item to show it with.
TEST(Collection, ShippedConfigurationAndCatalogueAgree) {
    eng::LogCapture log;
    auto skins = SkinArt::Load(SourceAssets() / "art");
    auto config = RemoteGlobalConfig::CreateShipped(SourceAssets() / "config");
    const Inventory& inventory = config->Data().Inventory;
    EXPECT_EQ(Configured(inventory.Strikers), Drawn(skins->Strikers()));
    EXPECT_EQ(Configured(inventory.Pucks), Drawn(skins->Pucks()));
    EXPECT_EQ(Configured(inventory.Powers), Drawn(skins->Powers()));
    EXPECT_EQ(Drawn(skins->Strikers()).size(), skins->Strikers().size()) << "a striker without its picture";
    EXPECT_EQ(Drawn(skins->Pucks()).size(), skins->Pucks().size()) << "a puck without its picture";
    EXPECT_EQ(Drawn(skins->Powers()).size(), skins->Powers().size()) << "a power without its picture";
    // Every striker has its level table, and every step up it (entry i: level i to i + 1) takes pieces, so
    // no level is ever given away.
    for (const auto& striker : inventory.Strikers) {
        ASSERT_FALSE(striker.ParametersByLevel.empty()) << striker.Skin;
        for (const auto& step : striker.ParametersByLevel) EXPECT_GT(step.UpgradePieces, 0) << striker.Skin;
        for (size_t i = 1; i < striker.ParametersByLevel.size(); ++i)
            EXPECT_GT(striker.ParametersByLevel[i].UpgradePrice, 0) << striker.Skin << " step " << i;
    }
    for (const auto& power : inventory.Powers) EXPECT_FALSE(power.ParametersByLevel.empty()) << power.Skin;
    for (const auto& entry : log.Entries()) EXPECT_LT(entry.level, eng::LogLevel::Warn) << entry.line;
}

}  // namespace
}  // namespace carrom::testing
