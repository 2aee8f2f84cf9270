#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Prefs.h"
#include "engine/core/TimeSpan.h"
#include "engine/di/ProjectContext.h"
#include "engine/sdk/store/DesktopStore.h"
#include "foundation/root/GameProject.h"
#include "foundation/root/ProjectInstaller.h"
#include "season/battlepass/BattlePassSaveFile.h"
#include "store/billing/BillingInstaller.h"
#include "tests/foundation/FoundationTestRun.h"

namespace carrom {
namespace {

namespace fs = std::filesystem;
using testing::DataFolderTest;
using testing::GameRun;

const fs::path ConfigFolder = fs::path(CARROM_SOURCE_DIR) / "assets" / "config";

// One start of the game over the folder, with the shipped configuration and the shipped desktop store.
struct Start {
    explicit Start(const fs::path& dataDir)
        : run(dataDir), installer(&GameProject::Install(run.engine, ConfigFolder)) {
        run.engine.Service<eng::ProjectContext>().Run();
    }
    const ProjectInstaller::References& Saves() const { return installer->Configured(); }
    // Frames until the store has started and brought back what it was owed.
    void Settle() {
        for (int i = 0; i < 30; ++i) run.engine.RunFrame(1.0 / 60);
    }

    GameRun run;
    ProjectInstaller* installer;
};

// What the saves hold that a purchase can change.
struct Holdings {
    int coins = 0;
    int gems = 0;
    int goldenShots = 0;
    int64_t freeShotTicks = 0;
    bool pass = false;

    static Holdings Of(const ProjectInstaller::References& saves) {
        const UserData& user = saves.userSaveFile->Data();
        return {saves.userSaveFile->Balance(CurrencyType::Coins), saves.userSaveFile->Balance(CurrencyType::Gems),
                user.premiumShotsAmount, user.freeLuckyShotDate.Value().Ticks(),
                saves.battlePassSaveFile->Data().ownsBattlePass.Value()};
    }
};

class StoreDeliveryTest : public DataFolderTest {};

// A product paid in an earlier run and never granted (the game went while the store answered, or the
// purchase's wait ended first) comes back from the store at the next start, and the game's own delivery
// grants it: exactly what its screen grants, once. Golden shots are all golden: the free shot the player
// has used keeps its wait.
TEST_F(StoreDeliveryTest, EveryProductOfTheShippedCatalogueIsGrantedOnceWhenTheStoreBringsItBack) {
    GlobalConfig shipped;
    {
        Start first(_dir);
        shipped = first.Saves().remoteGlobalConfig->Data();
    }
    const auto products = BillingInstaller::CreateProducts(shipped);
    ASSERT_GE(products.size(), 4u);
    int transaction = 0;
    for (const BillingProductDefinition& product : products) {
        const std::string id = product.Id();
        SCOPED_TRACE(id);
        Holdings before;
        {
            // The earlier run: the free shot used, a season running, and this product paid for and
            // never confirmed.
            Start earlier(_dir);
            auto& user = earlier.Saves().userSaveFile->Data();
            user.freeLuckyShotDate.SetupFromNow(eng::TimeSpan::FromHours(3));
            earlier.Saves().userSaveFile->Save();
            earlier.Saves().battlePassSaveFile->Data().ownsBattlePass.SetValue(false);
            earlier.Saves().battlePassSaveFile->Save();
            before = Holdings::Of(earlier.Saves());
            eng::Prefs::Current().SetString(eng::sdk::DesktopStore::LedgerKey,
                                            R"({"entries":[{"storeId":")" + id + R"(","transactionId":"T)" +
                                                std::to_string(++transaction) + R"(","approved":true}]})");
            eng::Prefs::Current().Save();
        }
        Holdings expected = before;
        for (const auto& pack : shipped.Shop.Gems)
            if (pack.productid == id) expected.gems += pack.Amount;
        for (const auto& pack : shipped.Shop.Coins)
            if (pack.productid == id) expected.coins += pack.Amount;
        if (id == shipped.LuckyShot.GoldenShotsProductId) expected.goldenShots += shipped.LuckyShot.GoldenShotsCount;
        if (id == shipped.BattlePassConfig.PremiumPassProductId) expected.pass = true;
        ASSERT_FALSE(expected.coins == before.coins && expected.gems == before.gems &&
                     expected.goldenShots == before.goldenShots && expected.pass == before.pass)
            << "a product of the catalogue that grants nothing";

        for (int restart = 0; restart < 2; ++restart) {
            Start next(_dir);
            next.Settle();
            const Holdings now = Holdings::Of(next.Saves());
            const std::string when = restart == 0 ? "the start that delivered it" : "the start after";
            EXPECT_EQ(now.coins, expected.coins) << when;
            EXPECT_EQ(now.gems, expected.gems) << when;
            EXPECT_EQ(now.goldenShots, expected.goldenShots) << when;
            EXPECT_EQ(now.freeShotTicks, before.freeShotTicks) << when << ": the used free shot keeps its wait";
            EXPECT_EQ(now.pass, expected.pass) << when;
            EXPECT_EQ(eng::Prefs::Current().GetString(eng::sdk::DesktopStore::LedgerKey), R"({"entries":[]})")
                << when << ": confirmed to the store";
        }
    }
}

}  // namespace
}  // namespace carrom
