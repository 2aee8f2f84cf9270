/*
 * Upgrades the default striker through the project's container, then loads the match scene and
 * checks that the human player's striker carries the upgraded parameters. Inventory, upgrade
 * engine and match all work from the one container, so the upgrade must come before the scene is
 * loaded. The expected values are read from the inventory's level list and current power, and the
 * match is pumped until its own values appear.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/FramePump.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/di/ProjectContext.h"
#include "foundation/root/GameProject.h"
#include "match/flow/SessionDataController.h"
#include "match/gameplay/IItemDataProvider.h"
#include "match/gameplay/IStrikerController.h"
#include "match/gameplay/PlayerController.h"
#include "match/scene/MatchScene.h"
#include "menus/items/ItemDataProvider.h"
#include "menus/items/UpgradeEngine.h"
#include "tests/foundation/FoundationTestRun.h"

namespace carrom {
namespace {

namespace fs = std::filesystem;

const fs::path ConfigFolder = fs::path(CARROM_SOURCE_DIR) / "assets" / "config";

class ProjectInstallerItemsTest : public testing::DataFolderTest {};

// The item look-ups the match asks for are the inventory's own, and a striker upgraded through the
// upgrade engine plays the match with its new level's force, aim and time plus its power's.
TEST_F(ProjectInstallerItemsTest, TheMatchPlaysTheUpgradedStrikersLevel) {
    testing::GameRun run(_dir);
    auto& context = run.engine.Service<eng::ProjectContext>();
    ProjectInstaller& project = GameProject::Install(run.engine, ConfigFolder);
    context.Run();
    auto& container = context.GetContainer();
    auto items = container.Get<ItemDataProvider>();
    // Both look-ups must give one object. The cast makes the comparison between pointers of the
    // interface type, since a base part can sit at another address than the whole object.
    EXPECT_EQ(container.Get<IItemDataProvider>().get(), static_cast<IItemDataProvider*>(items.get()));
    auto upgrades = container.Get<UpgradeEngine>();
    EXPECT_EQ(upgrades, container.Get<UpgradeEngine>());

    auto save = project.Configured().userSaveFile;
    const StrikerInventoryItem* striker = items->GetStriker("StrikerDefault");
    ASSERT_NE(striker, nullptr);
    // Entry 2 is read below, so the list needs at least three levels.
    ASSERT_GE(striker->ParametersByLevel.size(), 3u);
    upgrades->AddStrikerPieces("StrikerDefault", 1000);
    ASSERT_TRUE(upgrades->UpgradeStriker("StrikerDefault"));
    ASSERT_TRUE(upgrades->UpgradeStriker("StrikerDefault"));
    // Two upgrades ending at level 3 mean the striker began at level 1.
    ASSERT_EQ(save->GetItemStatus("StrikerDefault").Level, 3);
    // Levels count from 1 and the list from 0, so level 3 is entry 2.
    const StrikerParameters& level3 = striker->ParametersByLevel[2];
    const StrikerParameters& power = items->GetCurrentPowerParams();

    container.Get<SessionDataController>()->GetData(true, false);
    MatchScene::Register(run.engine);
    run.engine.Scenes().LoadSceneImmediate(MatchScene::Name);
    eng::FramePump pump(run.engine);
    PlayerController* human = nullptr;
    for (const auto& object : run.engine.Scenes().ActiveScene().RootObjects())
        if (object->Name() == "PlayerController") human = object->GetComponent<PlayerController>();
    ASSERT_NE(human, nullptr);
    // A force of 0 is taken as parameters not yet handed over. The limit of 120 frames makes a
    // match that never sets them fail in the comparisons below instead of looping forever.
    for (int i = 0; i < 120 && human->StrikerController()->Data().Force == 0; ++i) pump.Frame();
    const StrikerParameters& playing = human->StrikerController()->Data();
    EXPECT_EQ(playing.Force, level3.Force + power.Force);
    EXPECT_EQ(playing.Aim, level3.Aim + power.Aim);
    EXPECT_EQ(playing.Time, level3.Time + power.Time);
}

}  // namespace
}  // namespace carrom
