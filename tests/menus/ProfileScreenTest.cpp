/*
 * Plays the profile screen as a user would, by taps and typing, and checks labels, the save in
 * memory and the file. ProfileRun prepares the statistics, configuration and name popup before it
 * shows the screen. Choices in the rows go to the profile at once, while a new name passes through
 * EditNamePopup and is taken over on Save.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RichText.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/game/PlayerName.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "menus/profile/EditNamePopup.h"
#include "menus/profile/ProfileScreen.h"
#include "tests/menus/MenuTestKit.h"

namespace carrom::testing {
namespace {

// RankOf takes the highest row not above the level: 7 falls between 5 and 10 and gives the row of
// 5, and a level below the first row gives no rank. Without matches the win rate is empty, which
// avoids a division by zero. Two blanks pass as a name; an empty string does not.
TEST(ProfileTexts, RankAndWinRate) {
    std::vector<LevelToRank> table{{1, "Novice"}, {5, "Striker"}, {10, "Master"}};
    EXPECT_EQ(RankOf(table, 7), "Striker");
    EXPECT_EQ(RankOf(table, 10), "Master");
    EXPECT_EQ(RankOf(table, 0), "");
    EXPECT_EQ(WinRateText(0, 0), "");
    EXPECT_EQ(WinRateText(1, 3), "33.33%");
    EXPECT_TRUE(EditNamePopup::CheckName("  "));
    EXPECT_FALSE(EditNamePopup::CheckName(""));
}

struct ProfileRun {
    ProfileRun()
        : screen([this](MenuScreen& s, eng::Scene&, eng::SceneObject& canvas) {
              // Statistics, level and configuration are set before Build, so the screen finds them
              // when it is made.
              auto& stats = s.save->Data().Stats;
              stats.gamePlayed = 3;
              stats.gameWon = 1;
              stats.bestWinStreak = 1;
              stats.totalWinningsInCoins = 750;
              s.save->Profile().level.SetValue(6);
              auto config = RemoteGlobalConfig::CreateShipped(SourceAssets() / "config");
              s.engine.Service<eng::ProjectContext>().GetContainer().Bind<RemoteGlobalConfig>().FromInstance(config);
              EditNamePopup::RegisterTemplate(s.engine.Service<eng::AssetCatalog>());
              profile = &ProfileScreen::Build(canvas);
          }) {
        // Links the popup's class name to the key of the template registered above, so that the
        // edit button can open it.
        screen.popups->AddPopup(PopupController::ClassName<EditNamePopup>(), EditNamePopup::Key());
        eng::Forget(profile->ShowAsync());
        screen.driver.Frames(3);
    }
    std::string Text(const std::string& path) { return screen.driver.Get<eng::Text>(path).GetText(); }

    // Must stay declared before `screen`: the callback sets it while `screen` is being
    // constructed, and a later declaration would reset it to null afterwards.
    ProfileController* profile = nullptr;
    MenuScreen screen;
};

// The profile screen played through its buttons: statistics, the avatar row with the equipped one first,
// a frame chosen, and the name edited: markup in it is shown as typed, and an empty name is refused.
TEST(ProfileScreen, StatisticsAvatarsFramesAndTheName) {
    ProfileRun run;
    UiDriver& driver = run.screen.driver;
    auto save = run.screen.save;
    EXPECT_EQ(run.Text("Profile/GameWon/Value"), "1");
    EXPECT_EQ(run.Text("Profile/WinRate/Value"), "33.33%");
    // The label holds the raw text, with the coin icon as a sprite tag after the number.
    EXPECT_EQ(run.Text("Profile/TotalWinnings/Value"), "750<sprite=1>");
    EXPECT_FALSE(run.Text("Profile/Rank/Value").empty());
    auto* avatars = run.screen.driver.Get("Profile/Avatars").GetComponent<AvatarSelectorController>();
    ASSERT_FALSE(avatars->Buttons().empty());
    EXPECT_EQ(avatars->Buttons().front()->Model()->Name(), "AvatarDefault");
    EXPECT_EQ(avatars->Selected(), avatars->Buttons().front());
    Picture shown(driver.Screenshot("profile"));
    EXPECT_EQ(run.Text("Profile/Card/UniqueName"), "") << "no name before the server gives one";
    EXPECT_EQ(shown.Count(PixelRect::Of(driver.ScreenRectOf("Profile/Card/UniqueName")), Rgb::Hex(0xb8c7dd), 40), 0)
        << "nothing is written under the level";

    // A tap on a frame or an avatar writes to the profile directly, with no confirming step.
    driver.Tap("Profile/Frames/FrameSilver");
    EXPECT_EQ(save->Profile().frameSkin.Value(), "FrameSilver");
    driver.Tap("Profile/Avatars/MaleAvatar 1");
    EXPECT_EQ(save->Profile().avatarSkin.Value(), "MaleAvatar 1");

    driver.Tap("Profile/Card/EditName", 2);
    auto* popup = run.screen.Cached<EditNamePopup>();
    ASSERT_NE(popup, nullptr);
    // The limit turns a popup that never gets ready into a failure instead of an endless wait.
    ASSERT_TRUE(driver.Until([&] { return popup->IsReady(); }, 300));
    EXPECT_EQ(popup->InputField()->GetText(), "Guest");
    // The tap puts the focus in the field; typed keys would not reach it otherwise.
    driver.Tap(driver.ScreenPointOf(popup->InputField()->GetObject()));
    // The 5 removes the letters of "Guest" before the new text is typed.
    Type(driver, 5, "<b>Ravi</b>");
    EXPECT_EQ(popup->InputField()->GetText(), "<b>Ravi</b>");
    driver.Screenshot("edit-name");
    driver.Tap("EditNamePopup/Panel/Save", 30);
    EXPECT_EQ(save->Profile().name.Value(), "<b>Ravi</b>");
    // The save keeps the name exactly as typed, and escaping happens only where it is shown.
    // Escaping before saving would bring the escape characters back into the edit field.
    EXPECT_EQ(run.Text("Profile/Card/Name"), eng::RichText::Escape("<b>Ravi</b>")) << "the name is never markup";
    driver.Screenshot("profile-renamed");

    // An empty name keeps the old one.
    driver.Tap("Profile/Card/EditName", 2);
    ASSERT_TRUE(driver.Until([&] { return popup->IsReady(); }, 300));
    driver.Tap(driver.ScreenPointOf(popup->InputField()->GetObject()));
    // The old name has 11 characters, so 12 deletions empty the field with one to spare.
    Type(driver, 12, "");
    EXPECT_EQ(popup->InputField()->GetText(), "");
    driver.Tap("EditNamePopup/Panel/Save", 30);
    EXPECT_EQ(save->Profile().name.Value(), "<b>Ravi</b>");

    // A second save object reads the file, which shows that the name and the frame were written
    // and not just held in memory.
    UserSaveFile again;
    again.Load();
    EXPECT_EQ(again.Profile().name.Value(), "<b>Ravi</b>");
    EXPECT_EQ(again.Profile().frameSkin.Value(), "FrameSilver");

    // The server's name for the player shows as soon as it comes.
    save->Profile().uniqueName.SetValue("ravi#42");
    // Read without a frame in between: the label follows the property's change directly.
    EXPECT_EQ(run.Text("Profile/Card/UniqueName"), "ravi#42");
}

// A name longer than a name may be is cut where it is typed in, at a character boundary, so the save
// never holds more than the game shows.
TEST(ProfileScreen, ARenameLongerThanANameMayBeIsSavedCut) {
    ProfileRun run;
    UiDriver& driver = run.screen.driver;
    driver.Tap("Profile/Card/EditName", 2);
    auto* popup = run.screen.Cached<EditNamePopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(driver.Until([&] { return popup->IsReady(); }, 300));
    EXPECT_EQ(popup->InputField()->CharacterLimit(), int(PlayerName::MaxLength));
    std::string typed;
    for (int i = 0; i < 300; ++i) typed += "\u00e9";  // two bytes a character
    // Sets all 300 characters in one go, without key presses, so the limit is tested on a whole
    // text as well.
    popup->InputField()->SetTextWithoutNotify(typed);
    driver.Tap("EditNamePopup/Panel/Save", 30);
    // The limit counts characters, not bytes: with two bytes each, the saved name is 2 * MaxLength
    // bytes long. A cut at MaxLength bytes would keep half as many characters and could split one.
    EXPECT_EQ(run.screen.save->Profile().name.Value(), typed.substr(0, 2 * PlayerName::MaxLength));
}

}  // namespace
}  // namespace carrom::testing
