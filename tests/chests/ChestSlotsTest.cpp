/*
 * Plays the life of a chest slot from locked to emptied, and checks the time texts and the gem
 * price on their own first. The screen tests share a fixture whose bronze chest lasts 60 minutes
 * and gives fixed coins and gems, so balances can be compared exactly. They tap through the
 * driver, move the clock by hand, and then compare four things: the engine's slot state, the
 * texts, the drawn pixels and the files on disk. The tests near the end look at the files at
 * moments during an opening, where the rewards and the emptied slot have to agree.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "chests/ChestTimeFormat.h"
#include "chests/popup/ChestPopup.h"
#include "chests/preview/ChestPreviewPopup.h"
#include "chests/slots/ChestView.h"
#include "tests/chests/ChestScreenKit.h"
#include "tests/foundation/SnapshotSave.h"

namespace carrom {
namespace {

using eng::TimeSpan;
using testing::ChestScreen;
using testing::Picture;
using testing::PixelRect;

// The hour field holds total hours, not the hours left after whole days: 1500 minutes is one day
// and one hour, yet it must read 25h and not 01h.
TEST(ChestTimeFormat, ShowsTheHoursOfTheDayAndTotalHoursFromADayOn) {
    struct Case {
        int minutes;
        const char* text;
    } cases[] = {{180, "03h 00 min"},  {480, "08h 00 min"},  {75, "01h 15 min"},
                 {1440, "24h 00 min"}, {1500, "25h 00 min"}, {4320 + 30, "72h 30 min"}};
    for (auto [minutes, text] : cases)
        EXPECT_EQ(FormatChestTime("{0:hh}h {0:mm} min", TimeSpan::FromMinutes(minutes)), text) << minutes;
    EXPECT_EQ(FormatChestTime("Start unlocking\n{0:hh}h {0:mm}m {0:ss}s", TimeSpan::FromMinutes(180)),
              "Start unlocking\n03h 00m 00s");
    // Minutes become hours with one decimal: 45 / 60 = 0.75 is shown as 0.8, while 90 / 60 = 1.5
    // stays as it is. Zero minutes must give plain zero.
    struct Skip {
        int minutesPerAd;
        double hours;
    } skips[] = {{60, 1}, {90, 1.5}, {45, 0.8}, {30, 0.5}, {0, 0}};
    for (auto [minutesPerAd, hours] : skips) EXPECT_DOUBLE_EQ(SkipHours(minutesPerAd), hours) << minutesPerAd;
}

class OpenNowPrice : public testing::ChestsTest {};

TEST_F(OpenNowPrice, ALockedChestCostsItsFullTimeAndARunningOneTheTimeLeft) {
    ASSERT_TRUE(engine->AddChest("Silver", "Rookie"));  // 180 minutes
    ChestSave& slot = Slot(0);
    // The second argument is the number of minutes one gem pays for, so the whole chest costs 180
    // / 10 = 18.
    EXPECT_EQ(OpenNowButtonController::PriceOf(slot, 10), 18);
    // A locked chest in a slot whose previous chest was opened early still has that deadline ahead.
    slot.DateTimeSave.SetupFromNow(TimeSpan::FromMinutes(25));
    // In the locked state the deadline is ignored; counting the 25 minutes would have given 2
    // gems.
    EXPECT_EQ(OpenNowButtonController::PriceOf(slot, 10), 18);
    slot.ChestState = ChestState::SkipHours;
    // The expected prices are the minutes over ten, rounded to the nearest whole with halves going
    // to the even number: 2.5 gives 2, 3.5 gives 4 and 1.5 gives 2. The three-minute case, 0.3,
    // shows that a running chest still costs at least one gem.
    struct Case {
        int minutesLeft;
        int price;
    } cases[] = {{25, 2}, {35, 4}, {3, 1}, {15, 2}};
    for (auto [minutesLeft, price] : cases) {
        slot.DateTimeSave.SetupFromNow(TimeSpan::FromMinutes(minutesLeft));
        EXPECT_EQ(OpenNowButtonController::PriceOf(slot, 10), price) << minutesLeft << " minutes left";
    }
    // The 15 comes from the last case of the loop, which left 15 minutes on the timer. Reordering
    // the cases changes this number.
    EXPECT_EQ(OpenNowButtonController::PriceOf(slot, 0), 15) << "no rate configured: a gem a minute, no crash";
    slot.ChestState = ChestState::Unlocking;
    // A deadline one minute in the past would give a negative time left; the price falls back to
    // the chest's 180 minutes.
    slot.DateTimeSave.SetupFromNow(TimeSpan::FromMinutes(-1));
    EXPECT_EQ(OpenNowButtonController::PriceOf(slot, 10), 18) << "a timer already over: the full time";
}

// Gives each test a fresh data folder and a screen whose menu is not open yet, so that a test can
// first put chests in the slots, start timers or move the clock.
class ChestSlotsScreen : public testing::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        auto data = testing::ChestsGameConfig();
        ChestReward& reward = data.ChestsConfig.ChestsData[0].Reward;  // the bronze chest
        // The upper bounds of coins and gems are one above the lower ones and are not reached, so
        // the draw is always 120 coins and 3 gems. The tests below add exactly these numbers to a
        // balance; widening a range would make them random.
        reward.CoinsMin = 120;
        reward.CoinsMax = 121;
        reward.GemsMin = 3;
        reward.GemsMax = 4;
        reward.PiecesMin = 2;
        reward.PiecesMax = 4;
        reward.GuaranteedPieces = {{"Common", 2}};
        // Two entries mean two cards in an opening, which fixes how many taps the tests need and
        // the count written on the card stack.
        reward.Items = {{"Coins", 1, false}, {"Gems", 1, false}};
        // At 1500 minutes this is the chest that lasts longer than a day.
        data.ChestsConfig.ChestsData.push_back(testing::Chest("Rookie", "Pro", 1500));
        config = std::make_shared<RemoteGlobalConfig>("GlobalConfig", "{}", data);
        screen = std::make_unique<ChestScreen>(config, ads, _dir);
    }
    void TearDown() override {
        // The screen is closed before the base fixture clears up, so no running game still uses
        // the data folder.
        screen.reset();
        DataFolderTest::TearDown();
    }
    std::string TextOf(const std::string& path) { return screen->driver.Get<eng::Text>(path).GetText(); }
    // Returns a reference into the engine's own data, so writing through it changes the live slot.
    // An index with no slot throws.
    ChestSave& Slot(int index) { return screen->chestEngine->GetChestData(false).ChestSaves.at(index); }
    // Looks through the controller's cached popups by type. It is null until the preview has been
    // created, and a closed popup can still be found, so callers also check whether it is ready or
    // shown. OpenMenu must have run, because the controller is null before it.
    ChestPreviewPopup* Preview() {
        for (const auto& popup : screen->popups->PopupViewCache())
            if (auto* preview = dynamic_cast<ChestPreviewPopup*>(popup.Get())) return preview;
        return nullptr;
    }
    // Works like Preview for the opening popup. Being found does not mean being on screen, which
    // is why the tests ask for ActiveSelf as well.
    ChestPopup* Opening() {
        for (const auto& popup : screen->popups->PopupViewCache())
            if (auto* opening = dynamic_cast<ChestPopup*>(popup.Get())) return opening;
        return nullptr;
    }

    std::shared_ptr<testing::FakeAds> ads = std::make_shared<testing::FakeAds>();
    std::shared_ptr<RemoteGlobalConfig> config;
    std::unique_ptr<ChestScreen> screen;
};

TEST_F(ChestSlotsScreen, AChestGoesFromLockedThroughVideoSkipsToOpenedByTaps) {
    auto& driver = screen->driver;
    // Chests fill the slots in the order they are added: bronze in slot 0, gold in slot 1, the
    // 25-hour chest in slot 2, and slot 3 stays empty.
    ASSERT_TRUE(screen->chestEngine->AddChest("Bronze", "Rookie"));
    ASSERT_TRUE(screen->chestEngine->AddChest("Gold", "Rookie"));
    ASSERT_TRUE(screen->chestEngine->AddChest("Pro", "Rookie"));
    screen->OpenMenu();

    EXPECT_TRUE(driver.Get("Slot0/Locked").ActiveSelf());
    EXPECT_FALSE(driver.Get("Slot0/Empty").ActiveSelf());
    EXPECT_EQ(TextOf("Slot0/Locked/Label"), "01h 00 min");
    EXPECT_EQ(TextOf("Slot1/Locked/Label"), "08h 00 min");
    EXPECT_EQ(TextOf("Slot2/Locked/Label"), "25h 00 min") << "a chest of a day or more shows its total hours";
    EXPECT_TRUE(driver.Get("Slot3/Empty").ActiveSelf());
    {
        Picture picture(driver.Screenshot("home-locked"));
        auto bronze = PixelRect::Of(driver.ScreenRectOf("Slot0/Locked/ChestBronze"));
        // Pixels are counted within a colour tolerance and against a minimum, so that blended
        // edges do not fail the check while a missing picture does.
        EXPECT_GT(picture.Count(bronze, testing::Rgb::Hex(0x7b4a24), 20), 200) << "the bronze chest is drawn";
        auto gold = PixelRect::Of(driver.ScreenRectOf("Slot1/Locked/ChestGold"));
        EXPECT_GT(picture.Count(gold, testing::CoinYellow, 20), 100) << "the gold chest's bands are drawn";
        auto label = driver.ScreenRectOf("Slot0/Locked/Label");
        EXPECT_GT(picture.Count(PixelRect::Of(label), testing::Rgb::Hex(0xffffff), 60), 30) << "its time is written";
        // Between the empty slot's edges and its dashed frame stands the slot's plain panel, and the
        // frame's top edge holds its dashes: no dash strays out of the frame's outline.
        const auto slot = driver.ScreenRectOf("Slot3/Empty");
        const auto frame = driver.ScreenRectOf("Slot3/Empty/Frame");
        // A point three percent inside the frame, which takes in the dashes' own outer edge, so a
        // dash lying slightly outside its place is caught in the strips below.
        const int insideX = int(frame.x + frame.width * 0.03f), insideY = int(frame.y + frame.height * 0.03f);
        const testing::Rgb band = testing::Rgb::Hex(0x3a5886), body = testing::Rgb::Hex(0x2f4a73);
        int stray = 0;
        // The two strips run along the left and the top of the slot, starting four pixels in to
        // skip its border. A pixel is stray when it is near neither of the two panel colours; up
        // to five are allowed.
        for (const PixelRect m :
             {PixelRect{int(slot.x) + 4, int(frame.y), insideX - int(slot.x) - 4, int(frame.height)},
              PixelRect{int(slot.x) + 4, int(slot.y) + 4, int(slot.width) - 8, insideY - int(slot.y) - 4}})
            for (int y = m.y; y < m.y + m.height; ++y)
                for (int x = m.x; x < m.x + m.width; ++x)
                    stray += !picture.At(x, y).Near(band, 14) && !picture.At(x, y).Near(body, 14);
        EXPECT_LT(stray, 6) << "marks outside the empty frame";
        // The middle 40 percent of the top edge, away from the corners. The height is at least two
        // pixels, so a small frame does not give an empty rectangle.
        const PixelRect topEdge{int(frame.x + frame.width * 0.3f), int(frame.y + frame.height * 0.03f),
                                int(frame.width * 0.4f), std::max(2, int(frame.height * 0.05f))};
        EXPECT_GT(picture.Count(topEdge, testing::Rgb::Hex(0x0f1a2e), 40), 4) << "the frame's top edge has no dashes";
    }

    driver.Tap("Slot0/Locked");
    // The popup appears some frames after the tap, so the condition tests for null before it asks
    // whether the popup is ready.
    ASSERT_TRUE(driver.Until([&] { return Preview() && Preview()->IsReady(); }));
    EXPECT_EQ(TextOf("ChestPreviewPopup/Panel/Description"), "Rookie\nBronze Chest");
    EXPECT_EQ(TextOf("ChestPreviewPopup/Panel/Actions/LockedButton/Caption"), "Start unlocking\n01h 00m 00s");
    // The price of a locked chest: 60 minutes at ten minutes a gem is 6.
    EXPECT_EQ(TextOf("ChestPreviewPopup/Panel/Actions/OpenNowButton/Caption"), "6 <sprite=0>");
    EXPECT_FALSE(driver.Get("ChestPreviewPopup/Panel/UnlockingContainer").ActiveSelf());
    EXPECT_EQ(TextOf("ChestPreviewPopup/Panel/Rewards/Pieces/Amount"), "X2-4");
    EXPECT_TRUE(driver.Get("ChestPreviewPopup/Panel/Rewards/Gems").ActiveSelf());
    {
        Picture picture(driver.Screenshot("preview-locked"));
        auto panel = PixelRect::Of(driver.ScreenRectOf("ChestPreviewPopup/Panel"));
        EXPECT_GT(picture.Count(panel, testing::Ivory, 10), panel.width * panel.height / 4);
        auto description = PixelRect::Of(driver.ScreenRectOf("ChestPreviewPopup/Panel/Description"));
        EXPECT_GT(picture.Count(description, testing::DarkBrown, 60), 40) << "the chest's name is written";
        // The foot marks which of the four slots this is: the first lit green, the other three as tan tracks.
        for (int i = 0; i < 4; ++i) {
            // Only a small patch around the centre of each mark is compared, so its edges do not
            // matter.
            const auto mark = driver.ScreenRectOf("ChestPreviewPopup/Panel/Slot" + std::to_string(i));
            const auto middle = PixelRect::Around(mark.x + mark.width / 2, mark.y + mark.height / 2, 2);
            EXPECT_TRUE(
                picture.Contains(middle, i == 0 ? testing::Rgb::Hex(0x3fae5a) : testing::Rgb::Hex(0xc9b48a), 30, 20))
                << i;
        }
    }

    // The video is on offer before the timer starts, which is what lets the chest go straight to
    // the skip offer.
    ads->available = true;
    driver.Tap("ChestPreviewPopup/Panel/Actions/LockedButton");
    driver.Seconds(0.6);
    EXPECT_EQ(Slot(0).ChestState, ChestState::SkipHours);
    // Starting one timer also changes the other locked chests: while it runs they offer to be
    // unlocked in parallel.
    EXPECT_EQ(Slot(1).ChestState, ChestState::UnlockParallel);
    EXPECT_EQ(TextOf("ChestPreviewPopup/Panel/Actions/LockedButton/Caption"), "Skip 0.5 hours");
    EXPECT_TRUE(driver.Get("ChestPreviewPopup/Panel/UnlockingContainer").ActiveSelf());
    EXPECT_TRUE(driver.Get("Slot0/Unlocking").ActiveSelf()) << "the home slot redrew behind the preview";
    EXPECT_EQ(TextOf("Slot0/Unlocking/Label"), "Skip 0.5 hours");
    driver.Screenshot("preview-skip");

    driver.Tap("ChestPreviewPopup/Panel/Actions/LockedButton");  // one video: half an hour off
    driver.Seconds(0.6);
    EXPECT_EQ(Slot(0).AdsLeft, 2);
    // An upper bound and not an exact value, because the animation time since the start may count
    // as well: 60 - 30 leaves 30 minutes or slightly less, still priced at 3 gems.
    EXPECT_LE(Slot(0).DateTimeSave.TimeRemainsFromNow(), TimeSpan::FromMinutes(30));
    EXPECT_EQ(TextOf("ChestPreviewPopup/Panel/Actions/OpenNowButton/Caption"), "3 <sprite=0>");

    // Under one skip left, the slot's countdown tells the engine, which offers opening with a video.
    screen->clock->Advance(TimeSpan::FromMinutes(1));
    // At most 30 minutes were left, so one more minute leaves 29 or less, under the 30 that a
    // video takes off. The frames give the countdown time to notice.
    driver.Seconds(0.6);
    EXPECT_EQ(Slot(0).ChestState, ChestState::OpenWithAd);
    EXPECT_TRUE(driver.Get("ChestPreviewPopup/Panel/Actions/UnlockButton").ActiveSelf());
    EXPECT_EQ(TextOf("ChestPreviewPopup/Panel/Actions/UnlockButton/Caption"), "Open Now");
    {
        // The countdown's plate stands clear below the guaranteed card: a row of the popup's ivory parts them
        // across the columns they share.
        Picture picture(driver.Screenshot("preview-open-with-video"));
        auto card = driver.ScreenRectOf("ChestPreviewPopup/Panel/GuaranteedCards/Card0");
        auto countdown = driver.ScreenRectOf("ChestPreviewPopup/Panel/UnlockingContainer");
        // The columns common to both, two pixels in from each side. Outside them the card and the
        // plate could not touch.
        const int left = int(std::max(card.x, countdown.x)) + 2,
                  right = int(std::min(card.x + card.width, countdown.x + countdown.width)) - 2;
        ASSERT_GT(right - left, 20) << "the card stands over the countdown";
        bool parted = false;
        // Searches from just above the card's bottom to just below the plate's top for one row
        // that is ivory across the full width. When the plate lies well over the card the loop has
        // no rows to visit and parted stays false, so the check still fails.
        for (int y = int(card.y + card.height) - 2; y <= int(countdown.y) + 2 && !parted; ++y)
            parted = picture.Count({left, y, right - left, 1}, testing::Ivory, 10) == right - left;
        EXPECT_TRUE(parted) << "the countdown's plate runs into the guaranteed card";
    }

    int coins = screen->save->Balance(CurrencyType::Coins);
    // The fake has to load again after the video just watched; tapping earlier would find none to
    // show.
    ASSERT_TRUE(driver.Until([&] { return !ads->Reloading(); })) << "the next video loads";
    driver.Tap("ChestPreviewPopup/Panel/Actions/UnlockButton");
    ASSERT_TRUE(driver.Until([&] { return Opening() && Opening()->GetObject().ActiveSelf(); }));
    driver.Seconds(0.5);
    // The slot is emptied and the rewards are given at the start of the opening, not when its last
    // card is turned.
    EXPECT_EQ(Slot(0).ChestState, ChestState::Empty);
    EXPECT_FALSE(Preview()->IsShown()) << "opening a chest closes the preview";
    EXPECT_EQ(screen->save->Balance(CurrencyType::Coins), coins + 120);
    // A second save object reads the file afresh, so the check covers what reached the disk and
    // not the balance in memory.
    UserSaveFile reread;
    reread.Load();
    EXPECT_EQ(reread.Data().coinsAmount.Value(), coins + 120) << "saved before the slot was emptied";
    EXPECT_EQ(Slot(1).ChestState, ChestState::StartUnlock) << "no timer runs any more";
    // Lets the first card turn over before its face is photographed.
    driver.Seconds(2.5);
    {
        Picture picture(driver.Screenshot("opening"));
        auto card = PixelRect::Of(driver.ScreenRectOf("ChestPopup/Cards/CoinsGemsCard/RewardFace/Coins"));
        EXPECT_GT(picture.Count(card, testing::CoinYellow, 20), 200) << "the coins card shows its coins";
        auto chest = PixelRect::Of(driver.ScreenRectOf("ChestPopup/ChestAnimation/ChestBronze"));
        EXPECT_GT(picture.Count(chest, testing::Rgb::Hex(0x7b4a24), 20), 200) << "the opened chest is the bronze one";
    }
    // The first card comes without a tap. This tap brings the second, and the next one leads to
    // the summary, which holds one small card for each of the two entries.
    driver.Tap("ChestPopup/TapChest");
    driver.Seconds(2.5);
    driver.Tap("ChestPopup/TapChest");
    ASSERT_TRUE(driver.Until([&] { return Opening()->IsReady(); }));
    driver.Seconds(1.5);
    EXPECT_EQ(Opening()->SmallCards().size(), 2u);
    driver.Screenshot("opening-summary");
    driver.PressBack();
    driver.Seconds(0.6);
    EXPECT_FALSE(Opening()->GetObject().ActiveSelf());
}

}  // namespace
}  // namespace carrom

namespace carrom {
namespace {

// The clock passes the 60 minutes before the menu exists, so the slot has to find the finished
// timer while it is first drawn, with no running countdown to tell it.
TEST_F(ChestSlotsScreen, ATimerThatEndedWhileTheGameWasClosedShowsReadyAndATapOpensIt) {
    auto& driver = screen->driver;
    ASSERT_TRUE(screen->chestEngine->AddChest("Bronze", "Rookie"));
    // Sent straight to the engine, which is how a timer can start without any menu on screen.
    screen->chestEngine->StartUnlocking(StartChestUnlockMessage(0));
    screen->clock->Advance(TimeSpan::FromMinutes(61));
    screen->OpenMenu();
    EXPECT_TRUE(driver.Get("Slot0/Ready").ActiveSelf());
    EXPECT_FALSE(driver.Get("Slot0/Unlocking").ActiveSelf());
    {
        Picture picture(driver.Screenshot("home-ready"));
        auto label = PixelRect::Of(driver.ScreenRectOf("Slot0/Ready/Label"));
        EXPECT_GT(picture.Count(label, testing::CoinYellow, 40), 30) << "\"Open\" is written in gold";
    }
    int coins = screen->save->Balance(CurrencyType::Coins);
    driver.Tap("Slot0/Ready");
    ASSERT_TRUE(driver.Until([&] { return Opening() && Opening()->GetObject().ActiveSelf(); }));
    // Two more frames let the slots redraw after the state has changed.
    driver.Frames(2);
    EXPECT_EQ(Slot(0).ChestState, ChestState::Empty);
    EXPECT_TRUE(driver.Get("Slot0/Empty").ActiveSelf()) << "the slots redrew with the slot empty";
    UserSaveFile reread;
    reread.Load();
    EXPECT_EQ(reread.Data().coinsAmount.Value(), coins + 120);
}

TEST_F(ChestSlotsScreen, OpenNowPaysItsGemsOnlyWhenTheChestIsGiven) {
    auto& driver = screen->driver;
    screen->save->ChangeBalance(CurrencyType::Gems, 5, false);
    ASSERT_TRUE(screen->chestEngine->AddChest("Bronze", "Rookie"));  // 60 minutes: 6 gems
    screen->OpenMenu();
    driver.Tap("Slot0/Locked");
    ASSERT_TRUE(driver.Until([&] { return Preview() && Preview()->IsReady(); }));
    driver.Tap("ChestPreviewPopup/Panel/Actions/OpenNowButton");
    // The wait gives a wrongly accepted purchase time to show before the state and the balance are
    // compared.
    driver.Seconds(0.5);
    EXPECT_EQ(Slot(0).ChestState, ChestState::StartUnlock) << "5 gems do not pay for 6";
    EXPECT_EQ(screen->save->Balance(CurrencyType::Gems), 5);

    screen->save->ChangeBalance(CurrencyType::Gems, 5, false);
    // The same button is tapped without reopening the preview: the refused purchase must have left
    // the popup usable.
    driver.Tap("ChestPreviewPopup/Panel/Actions/OpenNowButton");
    ASSERT_TRUE(driver.Until([&] { return Opening() && Opening()->GetObject().ActiveSelf(); }));
    driver.Frames(2);
    EXPECT_EQ(Slot(0).ChestState, ChestState::Empty);
    UserSaveFile reread;
    reread.Load();
    EXPECT_EQ(reread.Data().gemsAmount.Value(), 10 - 6 + 3) << "charged once, the chest's 3 gems given";
}

// The opening of a chest of two entries as the player reads it: the stack beside the first card counts
// the one still to come; at the end the close button stands in the middle alone, or left of the middle
// beside the open-next button, whose price carries its gem. The preview shows no gems for a chest that
// holds no gem entry.
TEST_F(ChestSlotsScreen, TheOpeningCountsTheCardsToComeAndPlacesItsButtons) {
    auto& driver = screen->driver;
    // The rounds share one save, and their order matters. The first ends with just the 3 gems from
    // its chest, short of the 6 the next one costs, so nothing is offered; the second adds 10 and
    // can pay.
    for (const bool offered : {false, true}) {
        SCOPED_TRACE(offered ? "open next offered" : "no open next");
        if (offered) screen->save->ChangeBalance(CurrencyType::Gems, 10, false);  // the next chest costs 6
        ASSERT_TRUE(screen->chestEngine->AddChest("Bronze", "Rookie"));
        screen->chestEngine->StartUnlocking(StartChestUnlockMessage(0));
        screen->clock->Advance(TimeSpan::FromMinutes(61));
        screen->OpenMenu();
        driver.Tap("Slot0/Ready");
        // The chest accepts a tap once the current card has finished its entrance, so waiting for
        // this keeps a tap from being lost in the animation.
        ASSERT_TRUE(driver.Until([&] { return Opening() && Opening()->CanTapChest(); }, 600));
        driver.Seconds(1);
        {
            Picture picture(driver.Screenshot(offered ? "first-card-offered" : "first-card"));
            EXPECT_EQ(TextOf("ChestPopup/CardsLeft/SideCard1/Count"), "1");
            const auto front = driver.ScreenRectOf("ChestPopup/CardsLeft/SideCard1");
            EXPECT_GT(picture.Count(PixelRect::Of(front), testing::Rgb::Hex(0xffffff), 60), 20)
                << "the count is written on the stack";
        }
        driver.Tap("ChestPopup/TapChest");
        ASSERT_TRUE(driver.Until([&] { return Opening()->CanTapChest(); }, 600));
        driver.Tap("ChestPopup/TapChest");
        ASSERT_TRUE(driver.Until([&] { return Opening()->IsReady(); }, 600));
        driver.Seconds(1.5);
        Picture picture(driver.Screenshot(offered ? "summary-open-next" : "summary"));
        const auto back = driver.ScreenRectOf("ChestPopup/BackButton");
        const float middle = picture.Width() / 2.0f;
        if (!offered) {
            EXPECT_NEAR(back.x + back.width / 2, middle, 2) << "the lone close button is off the middle";
        } else {
            const auto next = driver.ScreenRectOf("ChestPopup/OpenNextButton");
            // The two buttons mirror each other about the middle. With the middle at 200 and the
            // close button centred on 120, the other has to be centred on 280, give or take 2
            // pixels.
            EXPECT_NEAR(middle - (back.x + back.width / 2), next.x + next.width / 2 - middle, 2);
            EXPECT_FALSE(back.Overlaps(next));
            const auto price = PixelRect::Of(driver.ScreenRectOf("ChestPopup/OpenNextButton/Price"));
            EXPECT_GT(picture.Count(price, testing::GemBlue, 30), 30) << "the price shows no gem";
        }
        driver.PressBack();
        driver.Seconds(0.6);
        screen->clock->Advance(TimeSpan::FromMinutes(1));
    }

    ASSERT_TRUE(screen->chestEngine->AddChest("Bronze", "Rookie"));
    // Replaces the gem entry in the slot's own chest data. It has to happen before the preview
    // opens, which builds its rewards from that data.
    Slot(0).ChestData->Reward.Items = {{"Coins", 1, false}, {"PuckWood", 2, false}};
    screen->OpenMenu();
    driver.Tap("Slot0/Locked");
    ASSERT_TRUE(driver.Until([&] { return Preview() && Preview()->IsReady(); }));
    EXPECT_TRUE(driver.Get("ChestPreviewPopup/Panel/Rewards/Coins").ActiveSelf());
    EXPECT_FALSE(driver.Get("ChestPreviewPopup/Panel/Rewards/Gems").ActiveSelf()) << "gems shown that never come";
    Picture picture(driver.Screenshot("preview-without-gems"));
    // Counts inside the rewards area alone, because the price caption elsewhere in the popup
    // carries a sprite too. Here a single matching pixel is a failure.
    EXPECT_EQ(
        picture.Count(PixelRect::Of(driver.ScreenRectOf("ChestPreviewPopup/Panel/Rewards")), testing::GemBlue, 30), 0);
}

}  // namespace
}  // namespace carrom

namespace carrom {
namespace {

// What a start of the game after a kill at this moment would find: whether the slot still holds its
// chest, and the coins in the user file.
std::pair<bool, int> OnDisk() {
    // New objects read both files each time; asking the running screen would show its memory,
    // which a kill loses.
    ChestsSaveFile chests;
    chests.Load();
    UserSaveFile user;
    user.Load();
    return {chests.Data().ChestSaves.at(0).ChestState != ChestState::Empty, user.Data().coinsAmount.Value()};
}

TEST_F(ChestSlotsScreen, AKillAtAnyFrameOfAnOpeningFindsTheChestOrItsRewardsNeverNeitherNorBoth) {
    auto& driver = screen->driver;
    ASSERT_TRUE(screen->chestEngine->AddChest("Bronze", "Rookie"));
    screen->chestEngine->StartUnlocking(StartChestUnlockMessage(0));
    screen->clock->Advance(TimeSpan::FromMinutes(61));
    screen->OpenMenu();
    int coins = screen->save->Balance(CurrencyType::Coins);
    // Makes sure the starting point is on disk before the tap, otherwise the first frames would be
    // compared with the wrong state.
    ASSERT_EQ(OnDisk(), (std::pair{true, coins}));
    // Press and release are sent directly, and the loop below then steps the frames one by one,
    // looking at the disk before each.
    driver.Press(driver.ScreenPointOf("Slot0/Ready"));
    driver.Release(driver.ScreenPointOf("Slot0/Ready"));
    bool opened = false;
    for (int frame = 0; frame < 240; ++frame) {
        auto [chestThere, savedCoins] = OnDisk();
        // Two pairs are allowed: chest there with the old coins, or chest gone with 120 more.
        // Chest gone with the old coins would lose the reward, and chest there with the new coins
        // would give it twice.
        EXPECT_TRUE((chestThere && savedCoins == coins) || (!chestThere && savedCoins == coins + 120))
            << "frame " << frame << ": chest " << chestThere << ", coins " << savedCoins;
        opened |= !chestThere;
        // Halfway through, the remaining cards are collected at once, so the frames checked cover
        // this path as well as the start of the opening.
        if (frame == 120) driver.Tap("ChestPopup/CollectAllButton", 0);
        driver.Frame();
    }
    // Without this the loop would also pass if the tap did nothing, since an untouched chest
    // satisfies the first pair in every frame.
    EXPECT_TRUE(opened);
}

}  // namespace
}  // namespace carrom

namespace carrom {
namespace {

// The opening saves the rewards in the player's file and the emptied slot in the chest file. Killed
// right after any save of the player's file during an opening, the next start gives the chest exactly
// once: the slot is empty and the coins counted once, or the slot is still ready and opening it then
// gives them.
TEST_F(ChestSlotsScreen, AKillAfterAnySaveOfAnOpeningGivesTheChestExactlyOnce) {
    // The fixture's screen is closed first, so that two games do not run on the same data folder.
    screen.reset();
    // Handed to the screen as its user save, it collects a snapshot path for its saves, while this
    // pointer keeps the list reachable from the test.
    auto opening = std::make_shared<testing::SnapshotSave>(_dir);
    screen = std::make_unique<ChestScreen>(config, ads, _dir, eng::Backend::Headless, false, opening);
    ASSERT_TRUE(screen->chestEngine->AddChest("Bronze", "Rookie"));
    screen->chestEngine->StartUnlocking(StartChestUnlockMessage(0));
    screen->clock->Advance(TimeSpan::FromMinutes(61));
    screen->OpenMenu();
    const int coins = screen->save->Balance(CurrencyType::Coins);
    // Adding the chest and starting its timer may already have saved; the count marks where the
    // opening's own snapshots begin.
    const size_t before = opening->snapshots.size();
    screen->driver.Tap("Slot0/Ready");
    ASSERT_TRUE(screen->driver.Until([&] { return Opening() && Opening()->GetObject().ActiveSelf(); }));
    screen->driver.Frames(2);
    const std::vector<std::filesystem::path> moments(opening->snapshots.begin() + before, opening->snapshots.end());
    ASSERT_FALSE(moments.empty());
    screen.reset();

    for (size_t moment = 0; moment < moments.size(); ++moment) {
        SCOPED_TRACE("killed after save " + std::to_string(moment));
        // The files go back before the screen is built, because its constructor loads them.
        testing::SnapshotSave::Restore(moments[moment], _dir);
        screen = std::make_unique<ChestScreen>(config, ads, _dir);
        // A new screen brings a new clock that has not made the first run's jump. Without these 61
        // minutes a chest that is still there would be counting down and could not be tapped open.
        screen->clock->Advance(TimeSpan::FromMinutes(61));
        screen->OpenMenu();
        // Either outcome is accepted here, but both must end the same way: a chest that survived
        // is opened now, and the total after it is still 120 coins above the start, not 240.
        if (Slot(0).ChestState != ChestState::Empty) {
            EXPECT_EQ(screen->save->Balance(CurrencyType::Coins), coins) << "a chest still there was not given";
            screen->driver.Tap("Slot0/Ready");
            ASSERT_TRUE(screen->driver.Until([&] { return Opening() && Opening()->GetObject().ActiveSelf(); }));
            screen->driver.Frames(2);
        }
        EXPECT_EQ(Slot(0).ChestState, ChestState::Empty);
        UserSaveFile reread;
        reread.Load();
        EXPECT_EQ(reread.Data().coinsAmount.Value(), coins + 120);
        // Closed before the next snapshot replaces the files, so that this game cannot write over
        // them.
        screen.reset();
    }
}

// The silver chest's 180 minutes are running in slot 0, and a video takes off 30 of them, shown as
// 0.5 hours. The bronze chest was never started, so its slot shows the parallel offer in place of
// its own time.
TEST_F(ChestSlotsScreen, AnUnlockingSlotCountsDownWithItsOffer) {
    auto& driver = screen->driver;
    ads->available = true;
    ASSERT_TRUE(screen->chestEngine->AddChest("Silver", "Rookie"));
    ASSERT_TRUE(screen->chestEngine->AddChest("Bronze", "Rookie"));
    screen->chestEngine->StartUnlocking(StartChestUnlockMessage(0));
    screen->OpenMenu();
    driver.Seconds(0.5);
    EXPECT_TRUE(driver.Get("Slot0/Unlocking").ActiveSelf());
    EXPECT_EQ(TextOf("Slot0/Unlocking/Label"), "Skip 0.5 hours");
    EXPECT_TRUE(driver.Get("Slot0/Unlocking/AdSign").ActiveSelf());
    // One second short of three hours: time has already run since the start, so the full 03:00:00
    // is no longer shown.
    EXPECT_EQ(TextOf("Slot0/Unlocking/Countdown"), "02:59:59");
    EXPECT_EQ(TextOf("Slot1/Locked/Label"), "Unlock in parallel");
    Picture picture(driver.Screenshot("home-unlocking"));
    auto countdown = PixelRect::Of(driver.ScreenRectOf("Slot0/Unlocking/Countdown"));
    EXPECT_GT(picture.Count(countdown, testing::Rgb::Hex(0xffffff), 60), 30) << "the countdown is written";
    auto silver = PixelRect::Of(driver.ScreenRectOf("Slot0/Unlocking/ChestSilver"));
    EXPECT_GT(picture.Count(silver, testing::Rgb::Hex(0xd9e1ea), 20), 100) << "the silver chest is drawn";
}

}  // namespace
}  // namespace carrom
