#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/di/ProjectContext.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/game/SettingsSaveFile.h"
#include "foundation/game/UserSaveFile.h"
#include "foundation/root/GameProject.h"
#include "framework/sound/VolumeInfo.h"
#include "match/gameplay/GameModel.h"
#include "match/striker/PlayerStrikerController.h"
#include "match/striker/SliderView.h"
#include "match/striker/StrikerView.h"
#include "match/table/PuckView.h"
#include "match/table/TableController.h"
#include "menus/road/RoadScenes.h"
#include "menus/settings/SettingsViewController.h"
#include "menus/tutorial/AimStep.h"
#include "menus/tutorial/SliderStep.h"
#include "tests/foundation/game/AnalyticsRecorder.h"
#include "tests/menus/GameKit.h"
#include "tests/support/XvfbDisplay.h"

namespace carrom::testing {
namespace {

// The striker's place on the screen, and a pull back from it by `pixels` away from `towards`.
struct Shot {
    eng::Vec2 from, to;
};
Shot PullAwayFrom(UiDriver& driver, eng::SceneObject& striker, eng::Vec2 towards, float pixels) {
    eng::Vec2 at = driver.ScreenPointOf(striker);
    eng::Vec2 d{towards.x - at.x, towards.y - at.y};
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    return {at, {at.x - d.x / length * pixels, at.y - d.y / length * pixels}};
}

// From the main menu's tutorial button through every step to the final popup, which waits for its tap.
void PlayToTheFinalPopup(Game& game, const std::string& prefix) {
    UiDriver& driver = game.driver;
    ASSERT_EQ(game.Scene(), "Main");
    ASSERT_TRUE(game.Shown("TutorialButton")) << "a fresh save is led into the tutorial";
    driver.Screenshot(prefix + "0-main");
    driver.Tap("TutorialButton");
    ASSERT_TRUE(driver.Until([&] { return game.Scene() == "Tutorial"; }, 300));

    // Welcome: the striker is placed and the popup waits for the player.
    ASSERT_TRUE(driver.Until([&] { return game.Shown("TutorialWelcomePopup/Panel/Let's go"); }, 300));
    driver.Frames(30);
    PlayerStrikerController* striker = game.InScene<PlayerStrikerController>();
    ASSERT_NE(striker, nullptr);
    eng::SceneObject& strikerObject = striker->StrikerView().GetObject();
    Picture welcome(driver.Screenshot(prefix + "1-welcome"));
    EXPECT_GT(welcome.Count(PixelRect::Of(driver.ScreenRectOf("TutorialWelcomePopup/Panel")), Ivory, 30), 2000);
    driver.Tap("TutorialWelcomePopup/Panel/Let's go", 30);
    EXPECT_FALSE(game.Shown("TutorialWelcomePopup"));

    // The slider: the hand demonstrates it; a touch alone does not end the step, a drag does.
    ASSERT_TRUE(driver.Until([&] { return game.Shown("DragSliderHint"); }, 120));
    driver.Seconds(1.7);
    EXPECT_TRUE(game.Shown("SliderHand"));
    Picture slider(driver.Screenshot(prefix + "2-slider"));
    EXPECT_GT(slider.Count(PixelRect::Of(driver.ScreenRectOf("SliderHand")), Ivory, 30), 300)
        << "the hand shows on the slider";
    driver.Tap("StrikerSlider/HandleSlideArea/Handle", 10);
    EXPECT_TRUE(game.Shown("DragSliderHint")) << "a touch is not a drag";
    // The striker cannot be shot before the aim step, even after the slider was touched.
    eng::Vec2 strikerAt = driver.ScreenPointOf(strikerObject);
    driver.Drag(strikerAt, {strikerAt.x, strikerAt.y + 200}, 6, 60);
    EXPECT_TRUE(game.Shown("DragSliderHint"));
    EXPECT_NEAR(driver.ScreenPointOf(strikerObject).y, strikerAt.y, 2) << "no shot went off";
    eng::Vec2 handle = driver.ScreenPointOf("StrikerSlider/HandleSlideArea/Handle");
    driver.Press(handle);
    for (int i = 1; i <= 6; ++i) driver.MoveTo({handle.x + 25.0f * float(i), handle.y});
    for (int i = 5; i >= 0; --i) driver.MoveTo({handle.x + 25.0f * float(i), handle.y});
    driver.Release(handle);
    driver.Frames(5);
    EXPECT_FALSE(game.Shown("DragSliderHint"));
    EXPECT_FALSE(game.Shown("SliderHand"));

    // Aiming: the hand pulls back from the striker; a weak pull to the side pockets nothing and the
    // table is put back with the hint's second line.
    ASSERT_TRUE(driver.Until([&] { return game.Shown("DragStrikerHint"); }, 120));
    driver.Seconds(2);
    EXPECT_TRUE(game.Shown("AimHand/Root/Point/Hand"));
    Picture aimHint(driver.Screenshot(prefix + "3-aim-hint"));
    eng::Vec2 strikerPoint = driver.ScreenPointOf(strikerObject);
    EXPECT_GT(aimHint.Count(PixelRect::Around(strikerPoint.x, strikerPoint.y, 12), StrikerBlue, 50), 20)
        << "the striker is drawn where it stands";
    EXPECT_GT(aimHint.Count(PixelRect::Of(driver.ScreenRectOf("DragStrikerHint")), Rgb::Hex(0xffffff), 40), 200)
        << "the hint's text is drawn on its panel";
    TableController* table = game.InScene<TableController>();
    ASSERT_NE(table, nullptr);
    std::vector<eng::Vec3> placed;
    for (PuckView* piece : table->PuckViews()) placed.push_back(piece->GetTransform().Position());
    eng::Vec2 at = driver.ScreenPointOf(strikerObject);
    driver.Press(at);
    for (int i = 1; i <= 5; ++i) driver.MoveTo({at.x + 10.0f * float(i), at.y + 2});
    EXPECT_TRUE(game.Shown("PotPuckHint"));
    // Whichever piece goes in ends the lesson with "Well played!": the hint asks for no piece of one colour.
    const std::string potHint = driver.Get<eng::Text>("PotPuckHint/Text").GetText();
    for (const char* colour : {"white", "black", "queen"})
        EXPECT_EQ(potHint.find(colour), std::string::npos) << potHint;
    EXPECT_FALSE(game.Shown("DragStrikerHint"));
    {
        // The pull aims the path along the baseline past the left wall: its dots end at the wall.
        Picture aiming(driver.Screenshot(prefix + "4-aiming"));
        const eng::Vec3 wall = eng::Camera::Main()->WorldToScreenPoint({-3.7f, 0, 0});
        const PixelRect beyond{0, int(at.y) - 20, int(wall.x) - 1, 40};
        EXPECT_EQ(aiming.Count(beyond, Rgb::Hex(0xffffff), 60), 0) << "aim dots drawn beyond the board's edge";
        EXPECT_GT(aiming.Count({int(wall.x) + 2, int(at.y) - 20, int(at.x - wall.x) - 40, 40}, Rgb::Hex(0xffffff), 60),
                  20)
            << "the path's dots are drawn on the board";
    }
    driver.Release({at.x + 50, at.y + 2});
    ASSERT_TRUE(driver.Until([&] { return game.Shown("DragStrikerHint/SwitchedText"); }, 900));
    driver.Seconds(1);
    EXPECT_FALSE(game.Shown("DragStrikerHint/Text"));
    for (size_t i = 0; i < placed.size(); ++i)
        EXPECT_NEAR(table->PuckViews()[i]->GetTransform().Position().x, placed[i].x, 1e-3) << "piece " << i;
    Picture missed(driver.Screenshot(prefix + "5-missed"));
    EXPECT_GT(missed.Count(PixelRect::Of(driver.ScreenRectOf("DragStrikerHint")), Rgb::Hex(0xffffff), 40), 200);

    // A full pull away from the white piece in front of the corner pocket pots it.
    PuckView* target = table->FindPuckViewById("White1");
    ASSERT_NE(target, nullptr);
    Shot shot = PullAwayFrom(driver, strikerObject, driver.ScreenPointOf(target->GetObject()), 260);
    driver.Drag(shot.from, shot.to, 8, 2);
    ASSERT_TRUE(driver.Until([&] { return game.Shown("TutorialFinalPopup/Panel/Play"); }, 1200))
        << "the shot did not pot the piece";
    EXPECT_EQ(game.InScene<AimStep>()->Shots(), 2);
    driver.Frames(30);
    Picture final(driver.Screenshot(prefix + "6-final"));
    EXPECT_GT(final.Count(PixelRect::Of(driver.ScreenRectOf("TutorialFinalPopup/Panel")), Ivory, 30), 2000);
    EXPECT_FALSE(game.save->Data().completeTutorial) << "not before the last step ends";
}

void PlayTheTutorial(Game& game, const std::string& prefix) {
    UiDriver& driver = game.driver;
    PlayToTheFinalPopup(game, prefix);
    if (::testing::Test::HasFatalFailure()) return;
    driver.Tap("TutorialFinalPopup/Panel/Play");

    // Marked complete in the file, then on to the pre-match of the default league.
    ASSERT_TRUE(driver.Until([&] { return game.Scene() == "PreGame"; }, 300));
    EXPECT_TRUE(Game::SavedComplete());
    EXPECT_EQ(game.TutorialIds(), (std::vector<int>{0, 1, 2, 3}));
    driver.Frames(30);
    // Before the reel turns the opponent's card already shows a face, not an empty (white) image.
    Picture prematch(driver.Screenshot(prefix + "7-prematch"));
    const auto avatar = PixelRect::Of(driver.ScreenRectOf("Opponent/Avatar"));
    EXPECT_LT(prematch.Count(avatar, Rgb::Hex(0xffffff), 8), avatar.width * avatar.height / 2);
}

TEST(FirstRun, FromTheMenuThroughTheTutorialToThePreMatch) {
    TestDataFolder folder;
    Game game(folder.path);
    PlayTheTutorial(game, "tutorial-");
}

// A player whose coins no longer cover the first league's fee when the tutorial ends (spent in the shop
// meanwhile) is asked for it as the league screen asks: with gems for a pack, the gems-to-coins offer, and
// the pre-match takes the fee from the coins it brought; with neither, the main menu, nothing taken. No
// balance goes below zero.
TEST(FirstRun, TheTutorialsEndAsksForTheFirstLeaguesFeeAsTheLeagueScreenDoes) {
    for (const int gems : {0, 10}) {
        SCOPED_TRACE(gems ? "gems for a pack" : "no gems");
        TestDataFolder folder;
        Game game(folder.path);
        UiDriver& driver = game.driver;
        game.save->ChangeBalance(CurrencyType::Coins, 30 - game.save->Balance(CurrencyType::Coins), false);
        game.save->ChangeBalance(CurrencyType::Gems, gems - game.save->Balance(CurrencyType::Gems), false);
        PlayToTheFinalPopup(game, gems ? "short-gems-" : "short-");
        if (HasFatalFailure()) return;
        driver.Tap("TutorialFinalPopup/Panel/Play");
        if (gems == 0) {
            ASSERT_TRUE(driver.Until([&] { return game.Shown("NotEnoughCoinsNoShopPopup/Panel/OK"); }, 300))
                << "told the coins are short, in scene " << game.Scene();
            driver.Frames(20);
            driver.Screenshot("short-8-no-coins");
            driver.Tap("NotEnoughCoinsNoShopPopup/Panel/OK");
            ASSERT_TRUE(driver.Until([&] { return game.Scene() == "Main"; }, 300));
            EXPECT_EQ(game.save->Balance(CurrencyType::Coins), 30) << "nothing taken";
        } else {
            ASSERT_TRUE(driver.Until([&] { return game.Shown("ConversionPopup/Panel/Yes"); }, 300))
                << "the gems-to-coins offer, in scene " << game.Scene();
            driver.Frames(20);
            driver.Screenshot("short-gems-8-offer");
            driver.Tap("ConversionPopup/Panel/Yes");
            ASSERT_TRUE(driver.Until([&] { return game.Scene() == "PreGame"; }, 300));
            driver.Frames(10);
            EXPECT_EQ(game.save->Balance(CurrencyType::Coins), 30 + 1000 - 100) << "the pack in, the fee out";
            EXPECT_EQ(game.save->Balance(CurrencyType::Gems), 0);
        }
        EXPECT_TRUE(Game::SavedComplete());
        UserSaveFile reread;
        reread.Load();
        EXPECT_GE(reread.Data().coinsAmount.Value(), 0);
    }
}

TEST(FirstRun, TheTutorialInAWindow) {
    XvfbDisplay display;
    TestDataFolder folder;
    Game game(folder.path, eng::Backend::Window);
    ASSERT_NE(game.engine.GetPlatform()->Window(), nullptr);
    PlayTheTutorial(game, "window-tutorial-");
}

float MusicDecibels(eng::Engine& engine) {
    float decibels = 1;
    EXPECT_TRUE(engine.Service<eng::AudioMixer>().GetFloat("VolumeMusicChannel", decibels));
    return decibels;
}

// The settings open from the main menu's button and from the match's options menu; music switched off
// there is muted by the next frame and is muted again as soon as the game starts next time.
TEST(FirstRun, SettingsFromTheMenuAndTheMatchAndMusicOffSurvivesARestart) {
    TestDataFolder folder;
    {
        Game game(folder.path);
        UiDriver& driver = game.driver;
        auto* settings = game.InScene<SettingsViewController>();
        ASSERT_NE(settings, nullptr);
        EXPECT_FALSE(settings->View()->IsShown());
        driver.Tap("SettingsButton", 10);
        ASSERT_TRUE(settings->View()->IsShown());
        Picture menu(driver.Screenshot("settings-from-menu"));
        EXPECT_GT(menu.Count(PixelRect::Of(driver.ScreenRectOf("Settings/Panel/Title")), Rgb::Hex(0x1b120c), 40), 100)
            << "the title is drawn on its panel";
        // Not yet there: a popup over the settings, which the menu's own popups would be drawn under.
        driver.Tap("Settings/Panel/LanguageButton", 30);
        Picture comingSoon(driver.Screenshot("settings-coming-soon"));
        EXPECT_GT(
            comingSoon.Count(PixelRect::Of(driver.ScreenRectOf("ComingSoonPopup/Panel/OK")), Rgb::Hex(0x3fae5a), 40),
            500)
            << "the popup's button is drawn over the settings";
        driver.PressBack(30);
        driver.PressBack(10);
        EXPECT_FALSE(settings->View()->IsShown());

        game.engine.Scenes().LoadSceneImmediate("Game");
        driver.Frames(120);
        driver.Tap("OptionsButton", 30);
        ASSERT_TRUE(game.Shown("OptionView/Settings"));
        driver.Tap("OptionView/Settings", 10);
        settings = game.InScene<SettingsViewController>();
        ASSERT_NE(settings, nullptr);
        ASSERT_TRUE(settings->View()->IsShown()) << "the options menu opens the settings in the match";
        EXPECT_TRUE(driver.Until([&] { return !game.Shown("OptionView/Settings"); }, 60))
            << "the options menu closed itself";
        EXPECT_EQ(MusicDecibels(game.engine), VolumeInfo::NormalDecibels);
        // The options menu has a "Settings" button of its own: the row is found by its own name.
        driver.Tap("MusicRow/MusicToggle", 1);
        EXPECT_EQ(MusicDecibels(game.engine), VolumeInfo::MinDecibels) << "muted by the frame after the tap";
        driver.Frames(10);
        driver.Screenshot("settings-in-match-music-off");
    }
    Game again(folder.path);
    EXPECT_EQ(MusicDecibels(again.engine), VolumeInfo::MinDecibels) << "muted from the start of the next run";
    EXPECT_FALSE(
        again.engine.Service<eng::ProjectContext>().GetContainer().Get<SettingsSaveFile>()->Data().music.Value());
}

}  // namespace
}  // namespace carrom::testing
