#include <gtest/gtest.h>

#include "menus/debug/DebugPanelController.h"
#include "tests/menus/MenuTestKit.h"

namespace carrom::testing {
namespace {

#ifdef CARROM_DEVELOPER_PANEL
TEST(DeveloperPanel, CommandsWorkThroughItsButtons) {
    DebugPanelController* panel = nullptr;
    int toMainMenu = 0;
    std::shared_ptr<SettingsSaveFile> settings;
    MenuScreen screen([&](MenuScreen& s, eng::Scene&, eng::SceneObject& canvas) {
        settings = std::make_shared<SettingsSaveFile>(SettingsData{}, "SettingsData");
        panel = &DebugPanel::Build(canvas);
        panel->SetUserSaveFile(s.save);
        panel->SetSettingsSaveFile(settings);
        panel->SetToMainMenu([&] { ++toMainMenu; });
    });
    UiDriver& driver = screen.driver;
    panel->GetObject().SetActive(true);
    driver.Frames(2);
    const int coins = screen.save->Data().coinsAmount.Value();
    driver.Tap("DebugPanel/_plusCoinsButton");
    driver.Tap("DebugPanel/_plusGemsButton2");
    driver.Tap("DebugPanel/_minusGemsButton1");
    EXPECT_EQ(screen.save->Data().coinsAmount.Value(), coins + 500);
    EXPECT_EQ(screen.save->Data().gemsAmount.Value(), 900);
    driver.Tap("DebugPanel/_smartAIButton");
    EXPECT_EQ(screen.save->Data().Stats.successfulShots, 100);
    EXPECT_EQ(screen.save->Data().Stats.gamePlayed, 5);
    Picture shown(driver.Screenshot("developer-panel"));
    EXPECT_GT(shown.Count(PixelRect::Of(driver.ScreenRectOf("DebugPanel/Title")), Rgb::Hex(0xffffff), 40), 40);

    driver.Tap("DebugPanel/_tutorialButton");
    EXPECT_FALSE(screen.save->Data().completeTutorial);
    EXPECT_EQ(toMainMenu, 1);

    // After clearing the save the tutorial counts as completed, and the settings are back to on.
    settings->Data().music.SetValue(false);
    settings->Save();
    driver.Tap("DebugPanel/_clearSaveButton");
    EXPECT_TRUE(screen.save->Data().completeTutorial);
    EXPECT_EQ(screen.save->Data().Stats.gamePlayed, 0);
    EXPECT_TRUE(settings->Data().music.Value());
    UserSaveFile reread(UserData{}, screen.save->FileName());
    reread.Load();
    EXPECT_TRUE(reread.Data().completeTutorial);

    driver.Tap("DebugPanel/CloseButton");
    EXPECT_FALSE(panel->GetObject().ActiveSelf());
}
#endif

}  // namespace
}  // namespace carrom::testing
