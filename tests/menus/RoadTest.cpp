#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "chests/ChestEngine.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Folders.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/json/PlainJson.h"
#include "engine/render/AlphaGroup.h"
#include "engine/render/Texture.h"
#include "engine/sdk/notify/DesktopNotifier.h"
#include "foundation/game/ChestsSaveFile.h"
#include "foundation/game/UserSaveFile.h"
#include "foundation/root/GameProject.h"
#include "framework/core/GameplayEventBus.h"
#include "framework/core/IEventBus.h"
#include "framework/sound/SoundManager.h"
#include "match/flow/SessionDataController.h"
#include "match/gameplay/PlayerController.h"
#include "match/gameplay/StartPlayerTurnEvent.h"
#include "match/striker/PlayerStrikerController.h"
#include "match/striker/StrikerView.h"
#include "match/table/PuckView.h"
#include "menus/navigation/SceneNavigator.h"
#include "menus/notifications/CarromNotificator.h"
#include "menus/notifications/ReminderBanner.h"
#include "menus/road/RoadKit.h"
#include "menus/road/RoadScenes.h"
#include "menus/road/VersusScenes.h"
#include "menus/skins/SkinInfo.h"
#include "season/battlepass/AddSeasonPointsMessage.h"
#include "season/events/WinGameEventMessage.h"
#include "season/leagues/LeagueConfig.h"
#include "season/missions/MissionNotificationPopupData.h"
#include "season/missions/ui/MissionNotificationPopup.h"
#include "tests/menus/MenuTestKit.h"
#include "tests/menus/RoadRun.h"
#include "tests/support/Picture.h"
#include "tests/support/RecordingSound.h"
#include "tests/support/WindowShapes.h"
#include "tests/support/XvfbDisplay.h"

namespace carrom::testing {
namespace {

// From a fresh save with 50 coins: the first league's fee is 100, so its launch offers the conversion.
void PlayTheRoad(Road& road) {
    ASSERT_EQ(road.Scene(), "Main");
    EXPECT_EQ(road.Coins(), 50);
    road.driver.Screenshot("road-1-main");

    road.driver.Tap("PlayClassic");
    ASSERT_TRUE(road.Shown("LeagueScreen"));
    EXPECT_FALSE(road.Shown("HomeContent"));
    road.driver.Frames(5);
    road.driver.Screenshot("road-2-leagues");

    // The first league's fee (100) is more than the 50 coins: the conversion is offered.
    road.driver.Tap("LeagueScreen/Strip/League0/Available/Play");
    ASSERT_TRUE(road.driver.Until([&] { return road.Shown("ConversionPopup"); }, 120));
    road.driver.Frames(20);
    road.driver.Screenshot("road-3-conversion");
    road.driver.Tap("ConversionPopup/Panel/Yes");
    ASSERT_TRUE(road.driver.Until([&] { return road.Shown("TakeYourRewardPopup"); }, 120));
    EXPECT_EQ(road.Coins(), 1050) << "the pack is credited, the fee not yet taken";
    EXPECT_EQ(road.save->Balance(CurrencyType::Gems), 0);
    EXPECT_EQ(road.SavedCoins(), 1050);
    road.driver.Frames(20);
    road.driver.Tap("TakeYourRewardPopup/Panel/Collect");

    // The pre-match takes the fee at once in the save; the shown balance follows with the stakes.
    ASSERT_TRUE(road.driver.Until([&] { return road.Scene() == "PreGame"; }, 300));
    road.driver.Frames(3);
    EXPECT_EQ(road.Coins(), 950);
    EXPECT_EQ(road.SavedCoins(), 950) << "the file holds the true balance while the count-down waits";
    EXPECT_EQ(road.ShownCoins(), 1050);
    road.driver.Seconds(3.5);
    road.driver.Screenshot("road-4-prematch");
    ASSERT_TRUE(road.driver.Until([&] { return road.Scene() == "Game"; }, 900));
    EXPECT_EQ(road.ShownCoins(), 950);
    EXPECT_EQ(road.SavedCoins(), 950);
    road.driver.Frames(120);
    road.driver.Screenshot("road-5-match");

    // A whole match against the built-in opponent, then the win scene.
    ASSERT_TRUE(road.PlayMatch(3600)) << "the match did not end";
    ASSERT_TRUE(road.driver.Until([&] { return road.Scene() == "Win"; }, 600)) << road.Scene();
    const int trueCoins = road.Coins();
    EXPECT_EQ(road.SavedCoins(), trueCoins);
    const bool won = trueCoins == 950 + 200;
    EXPECT_TRUE(won || trueCoins == 950) << trueCoins;
    road.driver.Seconds(3.5);
    road.driver.Screenshot("road-6-win-payout");
    EXPECT_EQ(road.SavedCoins(), trueCoins) << "whatever the count-up shows";
    ASSERT_TRUE(road.driver.Until([&] { return road.Shown("LevelUpPopup"); }, 900)) << "one match reaches level 2";
    road.driver.Frames(20);
    road.driver.Screenshot("road-7-levelup");
    EXPECT_EQ(road.ShownCoins(), trueCoins);
    int placed = 0;
    ChestsSaveFile chestFile;
    chestFile.Load();
    for (const auto& slot : chestFile.Data().ChestSaves)
        if (slot.ChestData.has_value()) ++placed;
    EXPECT_EQ(placed, won ? 1 : 0);
    road.driver.Tap("LevelUpPopup/Panel/OK");

    // The interstitial of the desktop network, then the main menu.
    ASSERT_TRUE(road.driver.Until([&] { return road.Shown("HouseAd"); }, 600));
    road.driver.Frames(10);
    road.driver.Screenshot("road-8-interstitial");
    ASSERT_TRUE(road.driver.Until([&] { return road.Scene() == "Main"; }, 900));
    road.driver.Frames(10);
    EXPECT_FALSE(road.Shown("LevelUpPopup"));
    EXPECT_EQ(road.SavedCoins(), trueCoins);
    road.driver.Screenshot("road-9-back-to-main");
}

TEST(Road, MenuLeagueConversionPreMatchMatchWinAndBackToTheMenu) {
    TestDataFolder folder;
    Road road(folder.path, 50);
    PlayTheRoad(road);
}

// A pre-match reached by a way that did not ask for the fee, with coins short of it, takes nothing and
// plays nothing: it goes back to the menu, and the balance never goes below zero.
TEST(Road, APreMatchWhoseFeeTheCoinsDoNotCoverTakesNothing) {
    TestDataFolder folder;
    Road road(folder.path, 50);
    auto& container = road.engine.Service<eng::ProjectContext>().GetContainer();
    auto session = container.Get<SessionDataController>()->GetData(false, false);
    ASSERT_TRUE(session->LeagueInfo());
    ASSERT_GT(session->LeagueInfo()->CoinsEntryFee(), 50);
    container.Get<SceneNavigator>()->ToPreGame();
    ASSERT_TRUE(road.driver.Until([&] { return road.Scene() == "PreGame"; }, 300));
    ASSERT_TRUE(road.driver.Until([&] { return road.Scene() == "Main"; }, 300)) << "no match without the fee";
    EXPECT_EQ(road.save->Balance(CurrencyType::Coins), 50);
    EXPECT_EQ(road.SavedCoins(), 50);
}

// The pre-match's show on the game clock, with the default timings: 1.5 s of versus entrance (the
// badge grows for 0.4 s, the cards come out at 0.5 s and reach their places at 1.5 s), 2.1 s of reel
// (14 faces, its sound stopped and the opponent's found), 1 s of pause, then 4.5 s of stakes (the pot
// bounces up in 1 s, the coins fly 0.5 s later with their sound, the counts and the pot's coin fade
// take 2 s, then 1 s) and the match. The reel never shows the player's own picture.
TEST(Road, ThePreMatchShowTakesItsTimesOnTheGameClock) {
    TestDataFolder folder;
    Road road(folder.path, 500);
    auto& container = road.engine.Service<eng::ProjectContext>().GetContainer();
    auto skins = container.Get<SkinInfo>();
    skins->AddAvatar(eng::Texture::Blank(128, 128));
    road.save->Profile().avatarSkin.SetValue(SkinInfo::IdentityAvatarName);
    auto session = container.Get<SessionDataController>()->GetData(false, false);
    const auto league = session->LeagueInfo();
    ASSERT_TRUE(league);
    const size_t playedBefore = road.engine.Service<eng::AudioMixer>().Played().size();
    container.Get<SceneNavigator>()->ToPreGame();
    ASSERT_TRUE(road.driver.Until([&] { return road.Scene() == "PreGame"; }, 300));

    auto now = [&] { return road.engine.Time().time; };
    std::map<std::string, double> at;
    // Each event counts once the show has begun (the first frame may come before its preparation).
    auto mark = [&](const std::string& event, bool happened) {
        if (happened && !at.count(event) && (event == "grow" || at.count("grow"))) at[event] = now();
    };
    std::set<std::string> reelFaces;
    float badgePeak = 0;
    int shots = 0;
    for (int frame = 0; frame < 60 * 12 && road.Scene() == "PreGame"; ++frame) {
        auto* badge = road.driver.Find("Versus");
        auto* player = road.driver.Find("Canvas/Player");
        if (!badge || !player) {
            road.driver.Frame();
            continue;
        }
        const float scale = badge->GetTransform().LocalScale().x;
        badgePeak = std::max(badgePeak, scale);
        mark("grow", scale > 1.01f);
        mark("peak", scale >= 1.99f);
        mark("cards out", player->ActiveSelf());
        mark("cards placed", at.count("cards out") && std::abs(player->GetTransform().LocalPosition().y + 480) < 0.5f);
        const auto& face = road.driver.Get<eng::Image>("Canvas/Opponent/Avatar").GetSprite();
        if (face) {
            EXPECT_NE(face->Name(), SkinInfo::IdentityAvatarName) << "the player's own picture on the reel";
            if (at.count("cards out") && !at.count("found")) reelFaces.insert(face->Name());
        }
        mark("found", !road.driver.Get<eng::Text>("Canvas/Opponent/Name").GetText().empty());
        mark("pot up",
             std::abs(road.driver.Get("Canvas/Pot").GetTransform().LocalPosition().y) < 0.5f && at.count("found"));
        mark("coins fly", road.driver.Get<versus::CoinsEffect>("PlayerCoins").Flying() > 0);
        mark("counted",
             road.driver.Get<eng::Text>("Canvas/Pot/Amount").GetText() == std::to_string(league->CoinsWin()));
        mark("coin shown", at.count("found") && road.driver.Get<eng::Image>("Canvas/Pot/Coin").GetColor().a >= 0.999f);
        if (frame % 30 == 0 && shots < 20) road.driver.Screenshot("prematch-" + std::to_string(shots++));
        road.driver.Frame();
    }
    mark("match", true);
    EXPECT_EQ(road.Scene(), "Game");
    ASSERT_TRUE(at.count("grow"));
    const double t0 = at["grow"] - 1.0 / 60;
    const double frame = 1.0 / 60;
    struct Expected {
        const char* event;
        double seconds;
    } expected[] = {{"peak", 0.4},    {"cards out", 0.5},    {"cards placed", 1.5},
                    {"found", 3.6},   {"pot up", 4.6 + 1.0}, {"coins fly", 6.1},
                    {"counted", 8.1}, {"coin shown", 8.1},   {"match", 9.1}};
    for (const auto& e : expected) {
        ASSERT_TRUE(at.count(e.event)) << e.event;
        EXPECT_NEAR(at[e.event] - t0, e.seconds, 3 * frame) << e.event;
    }
    EXPECT_NEAR(badgePeak, 2.0f, 0.05f);
    EXPECT_GE(reelFaces.size(), 2u) << "the reel turns";
    ASSERT_TRUE(session->OpponentData.profile);
    EXPECT_NE(session->OpponentData.profile->avatarSkin.Value(), SkinInfo::IdentityAvatarName);

    // The reel's sound at the cards' arrival, the found sound when it stops, the coins' with the coins.
    std::map<std::string, double> heard;
    const auto& played = road.engine.Service<eng::AudioMixer>().Played();
    for (size_t i = playedBefore; i < played.size(); ++i)
        if (!heard.count(played[i].clip)) heard[played[i].clip] = played[i].time;
    for (const char* sound : {"reel", "opponent_found", "coins"}) ASSERT_TRUE(heard.count(sound)) << sound;
    EXPECT_NEAR(heard["opponent_found"] - heard["reel"], 2.1, 3 * frame);
    EXPECT_NEAR(heard["coins"] - heard["reel"], 4.6, 3 * frame);
    EXPECT_EQ(road.ShownCoins(), road.Coins());
}

// The hourly coins: taken once, saved with their deadline in one write before they are shown, a reminder
// for the new deadline, and the button back once the deadline passed on the clock.
TEST(Road, FreeCoinsAreTakenOnceAndComeBackAfterTheDeadline) {
    TestDataFolder folder;
    Road road(folder.path, 50);
    ASSERT_TRUE(road.Shown("FreeCoins/Indicator")) << "a new player takes the first bonus at once";
    EXPECT_FALSE(road.Shown("FreeCoins/Countdown"));
    std::vector<UserData> writes;
    eng::Subscription watch = road.save->OnDataChanged.Subscribe([&] {
        UserSaveFile file(UserData{}, road.save->FileName());
        file.Load();
        writes.push_back(file.Data());
    });
    road.driver.Tap("FreeCoins");
    ASSERT_TRUE(road.driver.Until([&] { return road.Shown("TakeYourRewardPopup"); }, 120));
    watch.Dispose();
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes[0].coinsAmount.Value(), 150) << "the coins in the write that takes the bonus";
    EXPECT_FALSE(writes[0].freeCoinsDate.IsOver());
    EXPECT_EQ(road.Coins(), 150);
    EXPECT_EQ(road.SavedCoins(), 150);
    road.driver.Frames(20);
    road.driver.Screenshot("free-coins-reward");
    road.driver.Tap("TakeYourRewardPopup/Panel/Collect");
    road.driver.Frames(30);
    EXPECT_TRUE(road.Shown("FreeCoins/Countdown"));
    EXPECT_FALSE(road.Shown("FreeCoins/Indicator"));
    road.driver.Screenshot("free-coins-countdown");
    const std::string countdown = road.driver.Get<eng::Text>("FreeCoins/Countdown/Time").GetText();
    EXPECT_NE(countdown.find("03:59"), std::string::npos) << countdown;

    // A second tap during the countdown gives nothing.
    road.driver.Tap("FreeCoins");
    road.driver.Frames(30);
    EXPECT_FALSE(road.Shown("TakeYourRewardPopup"));
    EXPECT_EQ(road.Coins(), 150);

    // The reminder is scheduled for the new deadline, in the files folder.
    eng::sdk::DesktopNotifier notifier(road.engine.Service<eng::Folders>().FilesDir());
    const auto deadline = road.save->Data().freeCoinsDate.Value().ToUnixMilliseconds() / 1000;
    int freeCoinsNotices = 0;
    for (const auto& entry : notifier.Entries())
        if (entry.title == "Free coins") {
            ++freeCoinsNotices;
            EXPECT_EQ(entry.fireTime, deadline);
            EXPECT_EQ(entry.repeatSeconds, 0);
        }
    EXPECT_EQ(freeCoinsNotices, 1);

    road.clock->Advance(eng::TimeSpan::FromMinutes(4 * 60 + 1));
    road.driver.Frames(30);
    EXPECT_TRUE(road.Shown("FreeCoins/Indicator")) << "the countdown ended and the bonus is back";
    road.driver.Tap("FreeCoins");
    road.driver.Frames(10);
    EXPECT_EQ(road.Coins(), 250);

    // The server's state, pulled after a sign-in, moves the deadline either way; the button follows.
    road.driver.Tap("TakeYourRewardPopup/Panel/Collect");
    road.driver.Frames(30);
    road.save->Data().freeCoinsDate.SetupFromNow(eng::TimeSpan::FromMinutes(-1));
    road.driver.Frames(5);
    EXPECT_TRUE(road.Shown("FreeCoins/Indicator")) << "a deadline pulled from the past";
    road.save->Data().freeCoinsDate.SetupFromNow(eng::TimeSpan::FromMinutes(90));
    road.driver.Frames(5);
    EXPECT_TRUE(road.Shown("FreeCoins/Countdown"));
    EXPECT_FALSE(road.Shown("FreeCoins/Indicator")) << "no longer free";
    const std::string pulled = road.driver.Get<eng::Text>("FreeCoins/Countdown/Time").GetText();
    EXPECT_NE(pulled.find("01:"), std::string::npos) << "the pulled deadline's countdown: " << pulled;
}

// Reminders that come due on the clock while the game runs are shown in the banner one at a time, in
// the order they came due, each once; one due before the start shows at once, and none shows early.
TEST(Road, DueRemindersAreShownInTheGameOneAtATime) {
    TestDataFolder folder;
    const int64_t start = eng::ManualClock().UtcNow().ToUnixMilliseconds() / 1000;
    {
        // Due while the game was closed (the road's clock starts where a fresh manual clock does).
        fs::create_directories(folder.path / "data");
        eng::sdk::DesktopNotifier early(folder.path / "data");
        early.Schedule("Welcome back", "Missed while away", start - 60);
    }
    Road road(folder.path, 50);
    auto notifier = road.engine.Service<eng::ProjectContext>().GetContainer().Get<CarromNotificator>()->Notifier();
    const int64_t now = road.clock->UtcNow().ToUnixMilliseconds() / 1000;
    notifier->Schedule("Second", "<b>later</b>", now + 120);
    notifier->Schedule("First", "sooner", now + 60);
    auto shownTitle = [&]() -> std::string {
        return road.Shown("Reminders/Banner") ? road.driver.Get<eng::Text>("Reminders/Banner/Title").GetText() : "";
    };
    ASSERT_TRUE(road.driver.Until([&] { return shownTitle() == "Welcome back"; }, 120));
    Picture banner(road.driver.Screenshot("reminder-banner"));
    const auto at = road.driver.ScreenPointOf("Reminders/Banner");
    EXPECT_TRUE(banner.Contains(PixelRect::Around(at.x + 150, at.y + 30, 4), Ivory, 12)) << "the banner's ivory";
    road.driver.Seconds(ReminderBanner::ShowSeconds + 1);
    EXPECT_EQ(shownTitle(), "") << "nothing else is due yet";

    road.clock->Advance(eng::TimeSpan::FromSeconds(121));
    std::vector<std::string> order;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        road.driver.Frame();
        const std::string title = shownTitle();
        if (!title.empty() && (order.empty() || order.back() != title)) order.push_back(title);
        if (title == "Second") {
            EXPECT_EQ(road.driver.Get<eng::Text>("Reminders/Banner/Text").GetText(),
                      eng::RichText::Escape("<b>later</b>"))
                << "shown as written";
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"First", "Second"}));
    road.driver.Frames(10);
    EXPECT_EQ(shownTitle(), "");
    for (const auto& entry : notifier->Entries()) EXPECT_TRUE(entry.shown || entry.fireTime > now + 121) << entry.title;
}

// Mission notices posted together are shown one after the other, never two at once.
// The Friends tab opens the friends screen over the project's own services; with no game server
// configured the list says it has no connection.
TEST(Road, TheFriendsTabOpensTheFriendsScreen) {
    TestDataFolder folder;
    Road road(folder.path, 50);
    road.driver.Tap("TabBar/Friends");
    ASSERT_TRUE(road.driver.Until([&] { return road.Shown("FriendsPage/FriendsScreen/FriendsTabs"); }, 120));
    ASSERT_TRUE(road.driver.Until([&] { return road.Shown("ChallengeTabPage/ConnectionMessage"); }, 240));
    EXPECT_FALSE(road.Shown("ChallengeTabPage/List"));
    Picture picture(road.driver.Screenshot("friends-tab"));
    auto tab = road.driver.ScreenRectOf("FriendsTabs/ChallengeTab");
    EXPECT_TRUE(picture.Contains(PixelRect::Of(tab), Rgb::Hex(0x3fae5a), 30, 40)) << "the selected tab is green";
    road.driver.Tap("FriendsTabs/InboxTab");
    EXPECT_TRUE(road.Shown("InboxTabPage/Info/EmptyInbox"));
    road.driver.Tap("TabBar/Home");
    EXPECT_FALSE(road.Shown("FriendsPage/FriendsScreen/FriendsTabs") &&
                 road.driver.Get("FriendsPage").GetComponent<eng::Canvas>()->Enabled());
}

TEST(Road, MissionNoticesAreShownOneAtATime) {
    TestDataFolder folder;
    Road road(folder.path, 50);
    auto bus = road.engine.Service<eng::ProjectContext>().GetContainer().Get<IEventBus>();
    for (int i = 1; i <= 3; ++i) bus->Post(MissionNotificationPopupData{"", "Pot pucks", i - 1, i, 5});
    int shownFrames = 0;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        road.driver.Frame();
        int shown = 0;
        for (const auto& object : road.engine.Scenes().ActiveScene().RootObjects())
            if (auto* popup = object->GetComponentInChildren<MissionNotificationPopup>(false))
                if (popup->GetObject().ActiveInHierarchy()) ++shown;
        ASSERT_LE(shown, 1) << "frame " << frame;
        shownFrames += shown;
        if (frame == 60) road.driver.Screenshot("mission-notice");
    }
    EXPECT_GT(shownFrames, 0);
}

// What a won match books for the missions with its result (see CarromSceneRoot::FinishGame).
void BookMissionProgress(UserSaveFile& save, const std::string& leagueTitle, int match) {
    save.Data().pendingMissionMatch = match;
    save.Data().pendingMissionWon = true;
    save.Data().pendingMissionLeague = leagueTitle;
    save.Data().pendingMissionMode = 0;
    save.Save();
}

// A won match straight into the win scene: the prize already in the save, the count-up on screen, the
// chest shown only when a slot took it.
TEST(Road, TheWinSceneShowsAChestOnlyWhenASlotTookIt) {
    enum class Slots { Free, Full, FreeButNoChestConfigured };
    // The league's three chests renamed away: the roll finds none for it.
    const std::string rookieChest = "\"League\": \"Rookie League\",\n        \"Type\"";
    const std::string otherChest = "\"League\": \"Unplayed League\",\n        \"Type\"";
    for (Slots slots : {Slots::Free, Slots::Full, Slots::FreeButNoChestConfigured}) {
        SCOPED_TRACE(static_cast<int>(slots));
        const bool slotsFull = slots == Slots::Full;
        TestDataFolder folder;
        ConfigEdits edits;
        if (slots == Slots::FreeButNoChestConfigured) edits.assign(3, {rookieChest, otherChest});
        Road road(folder.path, 500, eng::Backend::Headless, edits);
        auto& context = road.engine.Service<eng::ProjectContext>();
        auto sessions = context.GetContainer().Get<SessionDataController>();
        auto leagues = context.GetContainer().Get<LeagueConfig>();
        auto session = sessions->GetData(true, false);
        session->SetupLeague(leagues->Leagues().front());
        session->PlayerWinnerType = PlayerType::Player;
        if (slotsFull)
            for (int i = 0; i < 4; ++i) road.chests->GetChest(*leagues->Leagues().front());
        // The second run plays with another piece set equipped: the event tells its rarity.
        if (slotsFull) road.save->Profile().puckSkin.SetValue("PuckWood");
        auto bus = context.GetContainer().Get<IEventBus>();
        std::vector<std::string> told;
        auto token = bus->Subscribe<WinGameEventMessage>([&](const WinGameEventMessage& m) {
            told.push_back(m.LeagueName() + "|" + m.StrikerDescription() + "|" + m.PuckDescription());
        });
        // What the match books: the prize, the chest and the missions' progress it is owed.
        road.save->Data().pendingChestLeague = leagues->Leagues().front()->Name();
        road.save->Data().pendingChestMatch = 1;
        BookMissionProgress(*road.save, leagues->Leagues().front()->Title(), 1);
        road.save->ChangeBalance(CurrencyType::Coins, 200, true);
        road.engine.Scenes().LoadSceneImmediate(WinSceneRoot::Name);
        road.driver.Frames(3);
        auto* controller = road.driver.Get("Canvas").GetComponent<WinController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(told,
                  std::vector<std::string>{slotsFull ? "Rookie League|Common|Rare" : "Rookie League|Common|Common"})
            << "the equipped striker's and pieces' rarities";
        bus->Unsubscribe<WinGameEventMessage>(token);
        EXPECT_EQ(road.ShownCoins(), 500);
        EXPECT_EQ(road.SavedCoins(), 700);
        // Watched on every frame: without a chest to show, the scene moves on before a later look.
        bool toldFull = false;
        road.driver.Until(
            [&] {
                if (auto* notice = road.driver.Find("FullSlots"))
                    toldFull |= notice->GetComponent<eng::AlphaGroup>()->Alpha() > 0.5f;
                return false;
            },
            372);
        EXPECT_EQ(toldFull, slotsFull);
        EXPECT_EQ(road.ShownCoins(), 700);
        if (slots != Slots::FreeButNoChestConfigured) {
            road.driver.Seconds(0.3);
            road.driver.Screenshot(slotsFull ? "win-slots-full" : "win-chest");
        }
        ChestsSaveFile chestFile;
        chestFile.Load();
        int placed = 0;
        for (const auto& slot : chestFile.Data().ChestSaves)
            if (slot.ChestData.has_value()) ++placed;
        if (slotsFull) {
            EXPECT_TRUE(controller->PlacedChest().empty());
            EXPECT_EQ(placed, 4);
            EXPECT_EQ(road.driver.Get<eng::Text>("FullSlots/Text").GetText(), "All chest slots are full");
        } else if (slots == Slots::FreeButNoChestConfigured) {
            // The scene has moved on to the menu by now: only the file is asked.
            EXPECT_EQ(placed, 0);
            EXPECT_LT(chestFile.Data().LastMatchChest, 1) << "the chest stays owed";
        } else {
            EXPECT_FALSE(controller->PlacedChest().empty());
            EXPECT_EQ(placed, 1);
            EXPECT_TRUE(road.Shown("Chest/" + controller->PlacedChest())) << "the won chest's own picture";
            for (const char* other : {"Bronze", "Silver", "Gold"})
                if (other != controller->PlacedChest()) {
                    EXPECT_FALSE(road.Shown(std::string("Chest/") + other));
                }
        }
    }
}

// A match through the navigator into the win scene: the music that played before stops and the win
// scene's own sound plays at 0.5 s; only the winner's glow shows; at 2.5 s the pot's coins fly to the
// winner with their sound while the pot fades and counts down and the winner's stake counts up, and
// the shown balance with it when the player won; a won chest springs up in its own picture, a lost
// match draws none; the season points the match booked (the league's win or lose points) are posted
// once as an instant change, after the chest, and a second visit posts none.
TEST(Road, TheWinScenePaysOutWithItsOwnSoundsAndPostsTheSeasonPointsOnce) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        TestDataFolder folder;
        Road road(folder.path, 500);
        auto& container = road.engine.Service<eng::ProjectContext>().GetContainer();
        auto session = container.Get<SessionDataController>()->GetData(true, false);
        const auto league = container.Get<LeagueConfig>()->Leagues().front();
        session->SetupLeague(league);
        session->PlayerWinnerType = won ? PlayerType::Player : PlayerType::Opponent;
        const std::string winner = won ? "Player" : "Opponent", loser = won ? "Opponent" : "Player";
        // What the match books: the prize and the chest of a win, the season points it is owed.
        if (won) {
            road.save->Data().pendingChestLeague = league->Name();
            road.save->Data().pendingChestMatch = 1;
            road.save->ChangeBalance(CurrencyType::Coins, league->CoinsWin(), true);
        }
        const int points = won ? league->WinCP() : league->LoseCP();
        road.save->Data().pendingSeasonPoints = points;
        road.save->Data().pendingSeasonMatch = ++road.save->Data().Stats.gamePlayed;
        road.save->Save();
        ASSERT_GT(points, 0);
        auto bus = container.Get<IEventBus>();
        std::vector<std::pair<int, bool>> posted;
        double postedAt = 0;
        auto token = bus->Subscribe<AddSeasonPointsMessage>([&](const AddSeasonPointsMessage& m) {
            posted.emplace_back(m.Amount(), m.InstantChange());
            postedAt = road.engine.Time().time;
        });
        // The league's music, as the match leaves it playing.
        auto music = road_kit::Sound("music_loop");
        ASSERT_TRUE(music);
        SoundManager::Play(*music, 1.0f);
        road.driver.Frames(2);
        auto& mixer = road.engine.Service<eng::AudioMixer>();
        ASSERT_GT(mixer.PlayingChannelCount(), 0);
        const size_t playedBefore = mixer.Played().size();
        container.Get<SceneNavigator>()->ToWin();
        ASSERT_TRUE(road.driver.Until([&] { return road.Scene() == "Win"; }, 300));
        const double t0 = road.engine.Time().time;
        std::map<std::string, double> at;
        auto mark = [&](const std::string& event, bool happened) {
            if (happened && !at.count(event)) at[event] = road.engine.Time().time - t0;
        };
        float potAlpha = 1;
        bool loserGlowed = false, anyChest = false;
        int lowestShown = road.ShownCoins();
        int shot = 0;
        int channelsBeforeTheWin = -1;
        for (int frame = 0; frame < 60 * 9 && road.Scene() == "Win"; ++frame) {
            road.driver.Frame();
            if (road.Scene() != "Win") break;
            if (road.engine.Time().time - t0 < 0.45) channelsBeforeTheWin = mixer.PlayingChannelCount();
            mark("glow", road.Shown("Canvas/" + winner + "/WinEffect"));
            loserGlowed |= road.Shown("Canvas/" + loser + "/WinEffect");
            mark("coins fly", road.driver.Get<versus::CoinsEffect>(winner + "Coins").Flying() > 0);
            mark("paid", road.driver.Get<eng::Text>("Canvas/Pot/Amount").GetText() == "0" &&
                             road.driver.Get<eng::Text>("Canvas/" + winner + "/Bet/Amount").GetText() ==
                                 std::to_string(league->CoinsWin()));
            lowestShown = std::min(lowestShown, road.ShownCoins());
            for (const char* type : {"Bronze", "Silver", "Gold"}) anyChest |= road.Shown(std::string("Chest/") + type);
            potAlpha = road.driver.Get("Canvas/Pot").GetComponent<eng::AlphaGroup>()->Alpha();
            const std::string chest = road.driver.Get<WinController>("Canvas").PlacedChest();
            mark("chest", !chest.empty() && road.Shown("Chest/" + chest));
            if (frame % 45 == 0) road.driver.Screenshot((won ? "won-" : "lost-") + std::to_string(shot++));
        }
        bus->Unsubscribe<AddSeasonPointsMessage>(token);
        EXPECT_FALSE(loserGlowed);
        EXPECT_EQ(channelsBeforeTheWin, 0) << "the music from before plays on into the win scene";
        struct Expected {
            const char* event;
            double seconds;
        } expected[] = {{"glow", 0.5}, {"coins fly", 2.5}, {"paid", 4.5}, {"chest", 5.5}};
        for (const auto& e : expected) {
            if (!won && std::string(e.event) == "chest") continue;
            ASSERT_TRUE(at.count(e.event)) << e.event;
            EXPECT_NEAR(at[e.event], e.seconds, 3.0 / 60) << e.event;
        }
        EXPECT_LT(potAlpha, 0.5f) << "the pot faded as it paid out";
        EXPECT_EQ(road.ShownCoins(), road.Coins());
        EXPECT_EQ(anyChest, won);
        if (!won) {
            EXPECT_EQ(lowestShown, 500) << "a loss counts no coins up or down";
        }
        EXPECT_EQ(road.Coins(), won ? 500 + league->CoinsWin() : 500);
        EXPECT_EQ(posted, (std::vector<std::pair<int, bool>>{{points, true}}));
        // After the payout's 0.5 + 2 + 3 s, and after the chest's show and hide when one was won.
        EXPECT_GE(postedAt - t0, won ? 5.5 + 1.9 : 5.5 - 2.0 / 60) << "the points come after the chest";

        std::map<std::string, double> heard;
        const auto& played = mixer.Played();
        for (size_t i = playedBefore; i < played.size(); ++i)
            if (!heard.count(played[i].clip)) heard[played[i].clip] = played[i].time;
        ASSERT_TRUE(heard.count("win"));
        ASSERT_TRUE(heard.count("coins"));
        EXPECT_FALSE(heard.count("music_loop"));
        EXPECT_NEAR(heard["coins"] - heard["win"], 2.0, 3.0 / 60);

        // Killed and started again, or simply shown again: the points were posted once.
        auto again = bus->Subscribe<AddSeasonPointsMessage>(
            [&](const AddSeasonPointsMessage& m) { posted.emplace_back(m.Amount(), m.InstantChange()); });
        road.engine.Scenes().LoadSceneImmediate(WinSceneRoot::Name);
        road.driver.Seconds(9);
        bus->Unsubscribe<AddSeasonPointsMessage>(again);
        EXPECT_EQ(posted.size(), 1u);
    }
}

// The win scene's missions post their notice as the scene opens: the notice is drawn over the balances
// (none of the coins' buy button shows where the two overlap) and the title below it, outside its panel.
TEST(Road, TheWinSceneShowsItsTitleBelowAMissionNotice) {
    TestDataFolder folder;
    Road road(folder.path, 500);
    auto& context = road.engine.Service<eng::ProjectContext>();
    auto session = context.GetContainer().Get<SessionDataController>()->GetData(true, false);
    session->SetupLeague(context.GetContainer().Get<LeagueConfig>()->Leagues().front());
    session->PlayerWinnerType = PlayerType::Player;
    BookMissionProgress(*road.save, context.GetContainer().Get<LeagueConfig>()->Leagues().front()->Title(), 1);
    road.engine.Scenes().LoadSceneImmediate(WinSceneRoot::Name);
    auto noticeShown = [&] {
        auto* notice = road.driver.Find("MissionNotificationPopup");
        return notice && notice->ActiveInHierarchy() && notice->GetComponent<eng::AlphaGroup>()->Alpha() >= 1 &&
               road.driver.Get<eng::Text>("Canvas/Title").GetText() == "You won!";
    };
    ASSERT_TRUE(road.driver.Until(noticeShown, 240)) << "the win's missions post a notice while the title shows";
    Picture picture(road.driver.Screenshot("win-title-below-notice"));
    const auto notice = road.driver.ScreenRectOf("MissionNotificationPopup/Panel");
    const auto title = road.driver.ScreenRectOf("Canvas/Title");
    EXPECT_FALSE(title.Overlaps(notice));
    EXPECT_GE(picture.CountDifferent(PixelRect::Of(title), Rgb::Hex(0x14213d), 60), 200) << "the title shows";
    const auto buy = road.driver.ScreenRectOf("Balances/Coins/Buy");
    ASSERT_LT(notice.y, buy.y + buy.height) << "the notice reaches over the balances";
    const PixelRect covered{int(buy.x), int(notice.y) + 2, int(buy.width), int(buy.y + buy.height - notice.y) - 4};
    EXPECT_EQ(picture.Count(covered, Rgb::Hex(0x3fae5a), 30), 0) << "the notice is drawn over the buy button";
}

// The league list follows a drag and snaps to a card: a quarter of a card turns to the next, less falls
// back; a drag that starts on a card's Play button never launches it, and a tap still does.
TEST(Road, TheLeagueListIsDraggedAndTapsStillSelect) {
    TestDataFolder folder;
    Road road(folder.path, 50);
    road.driver.Tap("PlayClassic");
    auto& leagues = road.driver.Get<LeagueScreenController>("LeagueScreen");
    const float cardPixels = road.driver.ScreenPointOf("LeagueScreen/Strip/League1").x -
                             road.driver.ScreenPointOf("LeagueScreen/Strip/League0").x;
    struct Step {
        float by;  // in cards (centre to centre), to the left
        int centred;
    } steps[] = {{0.6f, 1}, {0.1f, 1}, {1.6f, 3}, {-0.2f, 3}, {-0.4f, 2}, {5.0f, 3}, {-9.0f, 0}};
    for (const auto& step : steps) {
        road.driver.Drag("LeagueScreen/Strip/League" + std::to_string(leagues.CentredIndex()) + "/Available/Play",
                         {-step.by * cardPixels, 0}, 10, 4);
        EXPECT_EQ(leagues.CentredIndex(), step.centred) << step.by;
        EXPECT_FALSE(road.Shown("ConversionPopup")) << "a drag is no tap";
        // The centred card stands in the middle of the screen again.
        const auto at = road.driver.ScreenPointOf("LeagueScreen/Strip/League" + std::to_string(step.centred));
        EXPECT_NEAR(at.x, 270, 2) << step.by;
    }
    road.driver.Screenshot("leagues-after-drags");
    road.driver.Tap("LeagueScreen/Strip/League0/Available/Play");
    EXPECT_TRUE(road.driver.Until([&] { return road.Shown("ConversionPopup"); }, 120)) << "a tap still selects";
}

// The league choice is on the back-key stack while it shows: the back key returns home instead of
// offering to quit, and a tab tapped over it or its own Back button leaves it, and the stack, for good.
TEST(Road, TheBackKeyAndTheTabsLeaveTheLeagueChoice) {
    TestDataFolder folder;
    Road road(folder.path, 50);
    road.driver.Tap("PlayClassic");
    ASSERT_TRUE(road.Shown("LeagueScreen"));
    EXPECT_EQ(road.driver.Get<eng::Text>("LeagueScreen/Strip/League0/Rules").GetText(), "Rules: 19 pieces, Classic")
        << "the card counts the pieces the match is played with";
    road.driver.PressBack(10);
    EXPECT_FALSE(road.Shown("LeagueScreen"));
    EXPECT_TRUE(road.Shown("HomeContent"));
    EXPECT_FALSE(road.Shown("QuitPopup")) << "back from the leagues is not back from the menu";
    road.driver.PressBack(30);
    EXPECT_TRUE(road.Shown("QuitPopup")) << "back on the home page still offers to quit";
    road.driver.Tap("QuitPopup/Stay", 30);

    road.driver.Tap("PlayFreestyle");
    ASSERT_TRUE(road.Shown("LeagueScreen"));
    road.driver.Tap("TabBar/Shop", 10);
    EXPECT_FALSE(road.Shown("LeagueScreen")) << "the shop is not hidden under the leagues";
    road.driver.Tap("TabBar/Home", 10);
    EXPECT_TRUE(road.Shown("HomeContent"));
    EXPECT_FALSE(road.Shown("LeagueScreen"));
    road.driver.PressBack(30);
    EXPECT_TRUE(road.Shown("QuitPopup")) << "the tab took the leagues off the back stack";
    road.driver.Tap("QuitPopup/Stay", 30);

    road.driver.Tap("PlayClassic");
    ASSERT_TRUE(road.Shown("LeagueScreen"));
    road.driver.Tap("LeagueScreen/Back", 10);
    EXPECT_FALSE(road.Shown("LeagueScreen"));
    EXPECT_TRUE(road.Shown("HomeContent"));
    road.driver.PressBack(30);
    EXPECT_TRUE(road.Shown("QuitPopup")) << "the Back button took the leagues off the back stack";
}

// A card's rules unfold from its button over the card's figures, for the mode picked, and fold at their
// own button, when an arrow or a drag moves the list, and by the time back and a new play reopen the
// screen; the switch sounds once for each card that takes the centre. Fee and prize are the amounts with
// the coin drawn after them.
TEST(Road, TheLeagueCardsUnfoldTheirRulesAndFoldThemAsTheListMoves) {
    TestDataFolder folder;
    Road road(folder.path, 50);
    UiDriver& driver = road.driver;
    auto leagues = road.engine.Service<eng::ProjectContext>().GetContainer().Get<LeagueConfig>();
    const auto& rookie = *leagues->Leagues().front();
    auto card = [](int i) { return "LeagueScreen/Strip/League" + std::to_string(i) + "/"; };
    auto unfolded = [&](int i) { return driver.Get(card(i) + "RulesPanel").GetTransform().LocalScale().y; };
    const int fold = 30;  // frames, past the fold's fifth of a second

    driver.Tap("PlayFreestyle");
    ASSERT_TRUE(road.Shown("LeagueScreen"));
    EXPECT_EQ(driver.Get<eng::Text>(card(0) + "Fee").GetText(), std::to_string(rookie.CoinsEntryFee()) + "<sprite=1>");
    EXPECT_EQ(driver.Get<eng::Text>(card(0) + "Prize").GetText(), std::to_string(rookie.CoinsWin()) + "<sprite=1>");
    EXPECT_EQ(driver.Get<eng::Text>(card(0) + "Exp").GetText(), "+ " + std::to_string(rookie.GetXp(true)) + " EXP");
    EXPECT_EQ(driver.Get<eng::Text>(card(0) + "Points").GetText(), "+ " + std::to_string(rookie.WinCP()) + " BP");
    EXPECT_EQ(driver.Get<eng::Text>(card(0) + "Rules").GetText(), "Rules: 19 pieces, Freestyle");
    {
        Picture folded(driver.Screenshot("league-rules-folded"));
        const auto fee = driver.ScreenRectOf(card(0) + "Fee");
        EXPECT_GT(folded.Count(PixelRect::Of(fee), Rgb::Hex(0xf5c542), 30), 40) << "the coin is drawn in the fee";
    }
    EXPECT_NEAR(unfolded(0), 0, 1e-3) << "the rules start folded";

    driver.Tap(card(0) + "ShowRules", fold);
    EXPECT_NEAR(unfolded(0), 1, 1e-3);
    EXPECT_TRUE(road.Shown(card(0) + "RulesPanel/Freestyle"));
    EXPECT_FALSE(road.Shown(card(0) + "RulesPanel/Carrom"));
    {
        Picture open(driver.Screenshot("league-rules-unfolded"));
        const auto fee = driver.ScreenRectOf(card(0) + "Fee");
        EXPECT_EQ(open.Count(PixelRect::Of(fee), Rgb::Hex(0xf5c542), 30), 0) << "the panel covers the fee";
        const auto text = driver.ScreenRectOf(card(0) + "RulesPanel/Freestyle");
        EXPECT_GT(open.Count(PixelRect::Of(text), Rgb::Hex(0xffffff), 60), 200) << "the rules are written";
    }
    driver.Tap(card(0) + "RulesPanel/HideRules", fold);
    EXPECT_NEAR(unfolded(0), 0, 1e-3) << "its own button folds it";

    // Whatever moves the list folds the centred card's rules.
    const float cardPixels = driver.ScreenPointOf(card(1)).x - driver.ScreenPointOf(card(0)).x;
    auto smallDrag = [&] { driver.Drag(card(0) + "Title", {-0.1f * cardPixels, 0}, 10, fold); };
    struct Move {
        const char* what;
        std::function<void()> act;
        int unfold, centredAfter;
    } moves[] = {
        {"the next arrow", [&] { driver.Tap("LeagueScreen/Next", fold); }, 0, 1},
        {"the previous arrow", [&] { driver.Tap("LeagueScreen/Prev", fold); }, 1, 0},
        {"a drag that falls back", smallDrag, 0, 0},
    };
    auto& screen = driver.Get<LeagueScreenController>("LeagueScreen");
    RecordingSoundScope sounds;
    for (const auto& move : moves) {
        driver.Tap(card(move.unfold) + "ShowRules", fold);
        ASSERT_NEAR(unfolded(move.unfold), 1, 1e-3) << move.what;
        const int switches = sounds.sound.Plays("league_switch");
        const int before = screen.CentredIndex();
        move.act();
        EXPECT_EQ(screen.CentredIndex(), move.centredAfter) << move.what;
        EXPECT_NEAR(unfolded(move.unfold), 0, 1e-3) << move.what;
        EXPECT_EQ(sounds.sound.Plays("league_switch") - switches, move.centredAfter != before ? 1 : 0)
            << move.what << ": the switch sounds when another card is centred";
    }

    driver.Tap(card(0) + "ShowRules", fold);
    driver.PressBack(10);
    EXPECT_TRUE(road.Shown("HomeContent"));
    driver.Tap("PlayClassic", fold);
    EXPECT_NEAR(unfolded(0), 0, 1e-3) << "back folded them";
    EXPECT_EQ(driver.Get<eng::Text>(card(0) + "Rules").GetText(), "Rules: 19 pieces, Classic");
    driver.Tap(card(0) + "ShowRules", fold);
    EXPECT_TRUE(road.Shown(card(0) + "RulesPanel/Carrom")) << "the rules follow the mode";
    EXPECT_FALSE(road.Shown(card(0) + "RulesPanel/Freestyle"));
    driver.Screenshot("league-rules-classic");
}

// The main menu, the pre-match and the win scene in windows of every shape: what each shows stands whole
// on the screen.
TEST(Road, TheMenusAndTheFaceOffFitWindowsOfEveryShape) {
    for (const WindowShape& size : WindowShapes) {
        const std::string name = size.Name();
        SCOPED_TRACE(name);
        TestDataFolder folder;
        Road road(folder.path, 500, eng::Backend::Headless, {}, size.width, size.height);
        auto inside = [&](const std::vector<std::string>& parts) {
            for (const auto& part : parts) {
                const auto rect = road.driver.ScreenRectOf(part);
                EXPECT_GE(rect.x, -1) << part;
                EXPECT_GE(rect.y, -1) << part;
                EXPECT_LE(rect.x + rect.width, float(size.width) + 1) << part;
                EXPECT_LE(rect.y + rect.height, float(size.height) + 1) << part;
            }
        };
        road.driver.Frames(10);
        road.driver.Screenshot("main-" + name);
        inside({"PlayClassic", "PlayFreestyle", "TabBar/Home", "TabBar/Shop"});
        auto& container = road.engine.Service<eng::ProjectContext>().GetContainer();
        container.Get<SceneNavigator>()->ToPreGame();
        ASSERT_TRUE(road.driver.Until([&] { return road.Scene() == "PreGame"; }, 300));
        road.driver.Seconds(7);
        road.driver.Screenshot("prematch-" + name);
        inside({"Canvas/Title", "Canvas/Opponent", "Canvas/Player", "Canvas/Pot"});
        ASSERT_TRUE(road.driver.Until([&] { return road.Scene() == "Game"; }, 300));
        auto session = container.Get<SessionDataController>()->GetData(true, false);
        session->PlayerWinnerType = PlayerType::Player;
        road.engine.Scenes().LoadSceneImmediate(WinSceneRoot::Name);
        road.driver.Seconds(3.5);
        road.driver.Screenshot("win-" + name);
        inside({"Canvas/Title", "Canvas/Opponent", "Canvas/Player", "Canvas/Pot", "Chest", "Balances/Coins"});
    }
}

TEST(Road, TheSameRoadInAWindow) {
    XvfbDisplay display;
    TestDataFolder folder;
    Road road(folder.path, 50, eng::Backend::Window);
    ASSERT_NE(road.engine.GetPlatform()->Window(), nullptr);
    PlayTheRoad(road);
}

}  // namespace
}  // namespace carrom::testing
