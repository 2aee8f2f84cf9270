/*
 * Checks rewards and popups from the request to the player's answer. Each test asks for a popup,
 * waits with WaitReady or its own condition until it is up, looks at texts and pixels, then closes
 * it by a button or the back key and reads the result. Popups stay in the screen's cache after
 * closing and are shown again from there, so a pointer to one remains usable between shows.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/game/UserData.h"
#include "foundation/save/local/FileIOHelper.h"
#include "menus/popups/GamePopups.h"
#include "menus/popups/RewardController.h"
#include "tests/menus/MenuTestKit.h"

namespace carrom::testing {
namespace {

// Reads the file into a fresh object and passes by the save in memory, so it gives what a restart
// would find.
int StoredCoins() {
    UserData stored;
    FileIOHelper::Load("UserData", stored);
    return stored.coinsAmount.Value();
}

// Returns null if the popup never appeared, since the outcome of the wait is not passed on;
// callers that use the pointer have to check it.
template <class TPopup>
TPopup* WaitReady(MenuScreen& screen) {
    // A popup shown before stays ready until its next show begins, a frame after the request.
    screen.driver.Frames(2);
    screen.driver.Until([&] {
        auto* popup = screen.Cached<TPopup>();
        return popup && popup->IsReady();
    });
    return screen.Cached<TPopup>();
}

// A reward of 50 coins is in the file and on the balance before its popup appears, and the reward ends
// only when the player taps Collect.
TEST(RewardController, CreditsAndSavesBeforeItsPopupShowsAndEndsWhenThePlayerCloses) {
    RewardController* reward = nullptr;
    MenuScreen screen([&](MenuScreen&, eng::Scene& scene, eng::SceneObject&) {
        reward = &eng::SceneObject::Create("RewardController", scene).AddComponent<RewardController>();
    });
    // The expected amounts are built on this balance, so the test does not depend on how many
    // coins a new save holds.
    const int before = screen.save->GetCurrencyProperty(CurrencyType::Coins)->Value();

    auto done = reward->ShowRewardAsync(CurrencyType::Coins, 50);
    // No frame has passed since the call: the credit and the write to the file happen inside
    // ShowRewardAsync before it first waits. A game killed while the popup is up therefore keeps
    // the reward.
    EXPECT_EQ(screen.save->GetCurrencyProperty(CurrencyType::Coins)->Value(), before + 50);
    EXPECT_EQ(StoredCoins(), before + 50);
    auto* shown = screen.Cached<TakeYourRewardPopup>();
    // Both cases are fine here: the popup may not have been created yet, or it exists but is not
    // ready.
    EXPECT_TRUE(shown == nullptr || !shown->IsReady()) << "credited before the popup is up";

    auto* popup = WaitReady<TakeYourRewardPopup>(screen);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetCurrencyView()->ValueText()->GetText(), "50 Coins");
    Picture picture(screen.driver.Screenshot("reward"));
    auto icon = screen.driver.ScreenRectOf("TakeYourRewardPopup/Icon");
    EXPECT_GT(picture.Count(PixelRect::Of(icon), CoinYellow, 20), 200) << "the coin icon is drawn";
    auto amount = screen.driver.ScreenRectOf("TakeYourRewardPopup/Amount");
    EXPECT_GT(picture.Count(PixelRect::Of(amount), DarkBrown, 40), 50) << "the amount is written on the panel";
    EXPECT_FALSE(icon.Overlaps(amount));
    // Still open although the coins are booked, so a caller awaiting the reward goes on only after
    // the player has closed the popup.
    EXPECT_FALSE(done.IsCompleted());

    screen.driver.Tap("TakeYourRewardPopup/Collect");
    // Gives the popup time to close; the task completes and the object is switched off but not
    // destroyed.
    screen.driver.Seconds(0.5);
    EXPECT_TRUE(done.IsCompleted());
    EXPECT_FALSE(popup->IsActive());

    // Gems go the same way, through the same popup.
    const int gems = screen.save->GetCurrencyProperty(CurrencyType::Gems)->Value();
    auto second = reward->ShowRewardAsync(CurrencyData(CurrencyType::Gems, 5));
    EXPECT_EQ(screen.save->GetCurrencyProperty(CurrencyType::Gems)->Value(), gems + 5);
    WaitReady<TakeYourRewardPopup>(screen);
    // Uses the pointer from the first reward, which works because the same popup object is shown
    // again with new contents.
    EXPECT_EQ(popup->GetCurrencyView()->ValueText()->GetText(), "5 Gems");
    Picture gemsPicture(screen.driver.Screenshot("reward-gems"));
    EXPECT_GT(gemsPicture.Count(PixelRect::Of(screen.driver.ScreenRectOf("TakeYourRewardPopup/Icon")), GemBlue, 20),
              200);
    // Back ends the reward just as Collect does. Nothing is lost by it, as the gems were credited
    // before the popup came up.
    screen.driver.PressBack();
    screen.driver.Seconds(0.5);
    EXPECT_TRUE(second.IsCompleted());
}

// Every plain popup of the game, shown by its class name: its title and text are on the ivory panel,
// readable (dark pixels inside the title's box), the buttons clear of the text, and the back key closes it.
TEST(GamePopups, EachShowsItsTextsOnThePanelAndClosesOnBack) {
    MenuScreen screen({});
    for (const std::string& name : GamePopups::ClassNames()) {
        SCOPED_TRACE(name);
        auto result = screen.popups->ShowPopUpWithResultAsync(name, eng::CancellationToken::None());
        ASSERT_TRUE(screen.driver.Until([&] {
            // Only the class name is known here, not the type, so the popup is found by its
            // object's name. The cache also holds popups from earlier rounds, and empty entries
            // are skipped.
            for (const auto& popup : screen.popups->PopupViewCache())
                if (popup && popup->GetObject().Name() == name && popup->IsReady()) return true;
            return false;
        }));
        Picture picture(screen.driver.Screenshot(name));
        auto panel = screen.driver.ScreenRectOf(name + "/Panel");
        auto title = screen.driver.ScreenRectOf(name + "/Title");
        // At least a third of the panel must be plain ivory, which leaves room for texts and
        // buttons on top of it.
        EXPECT_GT(picture.Count(PixelRect::Of(panel), Ivory, 10), int(panel.width * panel.height / 3));
        EXPECT_GT(picture.Count(PixelRect::Of(title), DarkBrown, 60), 40) << "the title is written";
        auto description = screen.driver.ScreenRectOf(name + "/Description");
        // The list covers the buttons of all the popups together. Find gives null for those a
        // popup does not have, and they are passed over.
        for (const char* button : {"OK", "Retry", "Stay", "Leave", "Shop", "Cancel", "Buy", "Quit", "Collect"})
            if (auto* object = screen.driver.Find(name + "/" + button)) {
                auto rect = screen.driver.ScreenRectOf(*object);
                EXPECT_FALSE(rect.Overlaps(description)) << button;
                EXPECT_FALSE(rect.Overlaps(title)) << button;
                // For upright rectangles, two opposite corners inside the panel mean that the
                // whole button is inside.
                EXPECT_TRUE(panel.Contains({rect.x, rect.y}) &&
                            panel.Contains({rect.x + rect.width, rect.y + rect.height}))
                    << button << " inside the panel";
            }
        screen.driver.PressBack();
        screen.driver.Seconds(0.4);
        // Stops the test if the popup did not close, because the result may be read only from a
        // completed task.
        ASSERT_TRUE(result.IsCompleted());
        // Closing with back counts as Cancel, which callers can tell from a No given by a button.
        EXPECT_EQ(result.GetResult(), PopupResult::Cancel);
    }
}

// The buttons give the results the callers expect: leaving the match is Yes, staying is No.
TEST(GamePopups, ExitMatchAnswersByItsButtonsAndTheLevelLockShowsTheLevel) {
    MenuScreen screen({});
    auto leave = screen.popups->ShowPopUpWithResultAsync<ExitMatchPopup>(eng::CancellationToken::None());
    WaitReady<ExitMatchPopup>(screen);
    screen.driver.Tap("ExitMatchPopup/Leave");
    screen.driver.Seconds(0.4);
    ASSERT_TRUE(leave.IsCompleted());
    EXPECT_EQ(leave.GetResult(), PopupResult::Yes);
    // The same popup again, in the same screen: the answer of the first show must not leak into
    // the second.
    auto stay = screen.popups->ShowPopUpWithResultAsync<ExitMatchPopup>(eng::CancellationToken::None());
    WaitReady<ExitMatchPopup>(screen);
    screen.driver.Tap("ExitMatchPopup/Stay");
    screen.driver.Seconds(0.4);
    ASSERT_TRUE(stay.IsCompleted());
    EXPECT_EQ(stay.GetResult(), PopupResult::No);

    // The task is dropped on purpose, as this part looks at the contents and not at the answer.
    eng::Forget(screen.popups->ShowPopUpAsync<LevelLockPopup>(LevelLockPopupData(7), eng::CancellationToken::None()));
    auto* lock = WaitReady<LevelLockPopup>(screen);
    ASSERT_NE(lock, nullptr);
    // The description is the bare level number from the popup's data.
    EXPECT_EQ(lock->DescriptionText(), "7");
    Picture picture(screen.driver.Screenshot("level-lock-7"));
    EXPECT_GT(
        picture.Count(PixelRect::Of(screen.driver.ScreenRectOf("LevelLockPopup/Description")), Rgb::Hex(0x5a4c42), 40),
        100);
}

// On the scene named "Main" with nothing open, back asks to quit; Stay keeps the game running.
TEST(GamePopups, BackOnTheMainMenuAsksToQuit) {
    MenuScreen screen({});
    screen.driver.PressBack();
    auto* quit = WaitReady<QuitPopup>(screen);
    ASSERT_NE(quit, nullptr);
    screen.driver.Tap("QuitPopup/Stay");
    screen.driver.Seconds(0.4);
    EXPECT_FALSE(quit->IsActive());
    EXPECT_FALSE(screen.engine.QuitRequested());
    // A second back opens the question again, so choosing Stay has not used it up.
    screen.driver.PressBack();
    WaitReady<QuitPopup>(screen);
    screen.driver.Tap("QuitPopup/Quit");
    screen.driver.Seconds(0.4);
    // Quit only raises the engine's request, which is why the test can still read it afterwards.
    EXPECT_TRUE(screen.engine.QuitRequested());
}

}  // namespace
}  // namespace carrom::testing
