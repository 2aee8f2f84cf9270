#include "tests/social/FriendsKit.h"

#include <cmath>
#include <utility>

#include "engine/render/RichText.h"
#include "engine/render/Texture.h"
#include "engine/ui/ScrollSnap.h"
#include "foundation/game/CurrencyType.h"
#include "framework/ui/FailPopup.h"
#include "menus/popups/GamePopups.h"
#include "season/leagues/LeagueConfig.h"
#include "season/leagues/LeagueInfo.h"
#include "social/notifications/ChallengePopups.h"
#include "social/profile/ProfilePopup.h"
#include "tests/framework/SoundRig.h"
#include "tests/support/Picture.h"
#include "tests/support/RecordingSound.h"
#include "tests/support/XvfbDisplay.h"

namespace carrom::testing {
namespace {

using Fault = GameServer::Fault;

// The friends story between the device and another account: a suggestion is added, the other side
// accepts, gifts go both ways under their cool-downs, and the inbox collects.
TEST(FriendsScreen, TwoAccountsBecomeFriendsAndTradeGifts) {
    FriendsRun run;
    run.SignIn();
    const std::string asha = run.server.AddPlayer("Asha");
    run.Open();
    auto& driver = run.screen.driver;

    // The other account is suggested below the separator; adding it sends the request.
    ASSERT_TRUE(run.Until([&] { return run.Row("ChallengeTab", "Asha") != nullptr; }));
    EXPECT_TRUE(run.Shown("ChallengeTabPage/List/Content/Delimiter"));
    auto* add = run.RowButton(run.Row("ChallengeTab", "Asha"), "Add");
    ASSERT_NE(add, nullptr);
    run.Tap(*add);
    ASSERT_TRUE(run.Until([&] {
        auto account = run.server.FindAccount(asha);
        return account && account->incoming.size() == 1 && account->incoming[0] == run.me;
    }));
    ASSERT_TRUE(run.Until([&] { return run.Shown("FriendsInfoPopup"); }));
    EXPECT_EQ(run.Text("FriendsInfoPopup/Panel/Message"), "Request sent to Asha.");
    auto toast = driver.Screenshot("friends_request_toast");

    // The other side accepts; the next pull lists Asha as a friend, with the open gift.
    run.server.AcceptFriendship(asha, run.me);
    ASSERT_TRUE(run.Until([&] { return run.RowButton(run.Row("ChallengeTab", "Asha"), "Challenge") != nullptr; }));
    EXPECT_NE(run.RowButton(run.Row("ChallengeTab", "Asha"), "OpenGift"), nullptr);
    auto friendsShot = driver.Screenshot("friends_challenge_tab");
    {
        Picture picture(friendsShot);
        auto rect = driver.ScreenRectOf(run.Row("ChallengeTab", "Asha")->GetObject());
        // The row's raised panel is drawn where the row stands.
        EXPECT_TRUE(picture.Contains({int(rect.x + 60), int(rect.y + 20), 80, 40}, Rgb::Hex(0x2f4a73), 30, 40));
    }

    ASSERT_TRUE(run.Until([&] { return !run.Shown("FriendsInfoPopup"); }));

    // Gifts: send to every friend, then ask every friend; both then wait for the span.
    run.Tap(driver.Get("GiftsTab"));
    EXPECT_EQ(run.Text("GiftsTabPage/Info"), "You can send a Free Gift to each of your friends once per day.");
    run.Tap(driver.Get("GiftsTabPage/SendGifts"));
    ASSERT_TRUE(
        run.Until([&] { return run.Ready<GiftsPopup>() && run.Shown("GiftsPopup/Panel/Rows/Content/GiftElement"); }));
    EXPECT_EQ(run.Text("GiftsPopup/Panel/Title"), "Send gifts");
    run.Tap(driver.Get("GiftsPopup/Panel/CheckAll"));
    EXPECT_TRUE(run.Shown("GiftsPopup/Panel/Rows/Content/GiftElement/Uncheck"));
    driver.Screenshot("friends_gifts_popup");
    run.Tap(driver.Get("GiftsPopup/Panel/Send"));
    ASSERT_TRUE(run.Until([&] { return !run.Shown("GiftsPopup"); }));
    EXPECT_EQ(run.server.FindAccount(asha)->gifts, std::vector<std::string>{run.me});
    EXPECT_EQ(run.Text("GiftsTabPage/Info"), "You have reached daily limit for sending gifts. Please come back later.");
    EXPECT_FALSE(run.Shown("GiftsTabPage/SendGifts"));
    run.Tap(driver.Get("GiftsTabPage/RequestGifts"));
    ASSERT_TRUE(
        run.Until([&] { return run.Ready<GiftsPopup>() && run.Shown("GiftsPopup/Panel/Rows/Content/GiftElement"); }));
    EXPECT_EQ(run.Text("GiftsPopup/Panel/Title"), "Request gifts");
    // A friend's avatar shows the profile over the popup; closing it goes back to the ticks.
    run.Tap(driver.Get("GiftsPopup/Panel/Rows/Content/GiftElement/AvatarFrame"));
    ASSERT_TRUE(run.Until([&] { return run.Ready<ProfilePopup>(); }, std::chrono::seconds(3)));
    EXPECT_EQ(run.Text("ProfilePopup/Panel/Name"), "Asha");
    {
        Picture over(driver.Screenshot("friends_gift_row_profile"));
        auto send = PixelRect::Of(driver.ScreenRectOf(driver.Get("GiftsPopup/Panel/Send")));
        EXPECT_FALSE(over.Contains(send, Rgb::Hex(0x3fae5a), 30, 50)) << "the profile covers the gifts popup";
    }
    run.Tap(driver.Get("ProfilePopup/Panel/Close"));
    ASSERT_TRUE(run.Until([&] { return !run.Shown("ProfilePopup"); }, std::chrono::seconds(3)));
    EXPECT_TRUE(run.Shown("GiftsPopup"));
    run.Tap(driver.Get("GiftsPopup/Panel/Rows/Content/GiftElement/Check"));
    run.Tap(driver.Get("GiftsPopup/Panel/Send"));
    ASSERT_TRUE(run.Until([&] { return !run.Shown("GiftsPopup"); }));
    EXPECT_EQ(run.server.FindAccount(asha)->giftRequests, std::vector<std::string>{run.me});
    EXPECT_EQ(run.Text("GiftsTabPage/Info"),
              "You have reached daily limit for sending and requesting gifts. Please come back later.");
    driver.Screenshot("friends_gifts_tab");

    // A day and a second later both are open again.
    run.clock->Advance(eng::TimeSpan::FromHours(24) + eng::TimeSpan::FromSeconds(1));
    run.Tap(driver.Get("ChallengeTab"));
    run.Tap(driver.Get("GiftsTab"));
    EXPECT_TRUE(run.Shown("GiftsTabPage/SendGifts"));
    EXPECT_TRUE(run.Shown("GiftsTabPage/RequestGifts"));

    // Three gifts wait in the inbox; the server refuses one acceptance. All three are posted at once, and
    // only the two confirmed are credited, booked and saved.
    const std::string bo = run.server.AddPlayer("Bo");
    const std::string cy = run.server.AddPlayer("Cy");
    for (const auto& from : {bo, cy}) run.server.SendGift(from, run.me);
    run.server.SendGift(asha, run.me);
    ASSERT_TRUE(run.Until([&] { return run.friends->InboxGifts() == 150; }));
    driver.Frame();
    EXPECT_TRUE(run.Shown("InboxTab/Indicator")) << "the inbox tab lights up while gifts wait";
    run.Tap(driver.Get("InboxTab"));
    EXPECT_FALSE(run.Shown("InboxTab/Indicator")) << "not while it is open";
    ASSERT_TRUE(run.Until([&] { return run.ShownRows("InboxTab") == 3; }));
    EXPECT_EQ(run.Text("InboxTabPage/Collect/Coins/Count"), "x 150");
    driver.Screenshot("friends_inbox_tab");
    const int coins = run.screen.save->Balance(CurrencyType::Coins);
    const size_t accepted = run.Posts("/api/v1/acceptgift");
    run.server.Inject("/api/v1/acceptgift", Fault::ServerError);
    run.Tap(driver.Get("InboxTabPage/Collect/AcceptAll"));
    ASSERT_TRUE(run.Until([&] { return run.Posts("/api/v1/acceptgift") == accepted + 3; }));
    ASSERT_TRUE(run.Until([&] { return run.screen.Cached<FailPopup>() && run.Shown("FailPopup"); }));
    EXPECT_EQ(run.screen.save->Balance(CurrencyType::Coins), coins + 100);
    UserSaveFile stored;
    stored.Load();
    EXPECT_EQ(stored.Data().coinsAmount.Value(), coins + 100) << "the credited coins are saved at once";
    driver.Seconds(1.5);
    EXPECT_EQ(run.screen.save->Data().coinsAmount.Value(), coins + 100) << "the count-up ends on the balance";
    EXPECT_EQ(run.ShownRows("InboxTab"), 1) << "the refused gift stays";
}

// Asha is the device's friend and her gift waits in the open inbox tab, offered with a gift back.
std::string OpenWithAGift(FriendsRun& run) {
    run.SignIn();
    const std::string asha = run.server.AddPlayer("Asha");
    run.server.RequestFriendship(run.me, asha);
    run.server.AcceptFriendship(asha, run.me);
    run.server.SendGift(asha, run.me);
    run.Open();
    run.Tap(run.screen.driver.Get("InboxTab"));
    EXPECT_TRUE(run.Until([&] { return run.RowButton(run.Row("InboxTab", "Asha"), "Collect & send") != nullptr; }));
    return asha;
}

int SavedCoins() {
    UserSaveFile stored;
    stored.Load();
    return stored.Data().coinsAmount.Value();
}

// With a slow acceptance, "Accept all" and the row's "Collect & send" tapped one right after the other:
// one acceptance and one gift back go out, and the 50-coin gift is 50 coins, in either order.
TEST(FriendsScreen, AcceptAllAndCollectAndSendTogetherTakeTheGiftOnce) {
    for (bool rowFirst : {true, false}) {
        SCOPED_TRACE(rowFirst ? "Collect & send first" : "Accept all first");
        FriendsRun run;
        OpenWithAGift(run);
        auto& driver = run.screen.driver;
        auto* row = run.RowButton(run.Row("InboxTab", "Asha"), "Collect & send");
        ASSERT_NE(row, nullptr);
        auto* all = driver.Find("InboxTabPage/Collect/AcceptAll");
        ASSERT_NE(all, nullptr);
        const int coins = run.screen.save->Balance(CurrencyType::Coins);
        const size_t accepts = run.Posts("/api/v1/acceptgift"), sends = run.Posts("/api/v1/sendgift");
        run.server.Inject("/api/v1/acceptgift", Fault::Delay, 2, std::chrono::milliseconds(1500));
        run.Tap(rowFirst ? *row : *all);
        run.Tap(rowFirst ? *all : *row);
        ASSERT_TRUE(run.Until([&] { return run.Posts("/api/v1/sendgift") > sends; }));
        run.Until([] { return false; }, std::chrono::milliseconds(2500));  // any second answer lands
        driver.Seconds(1.5);
        EXPECT_EQ(run.Posts("/api/v1/acceptgift"), accepts + 1);
        EXPECT_EQ(run.Posts("/api/v1/sendgift"), sends + 1);
        EXPECT_EQ(run.screen.save->Balance(CurrencyType::Coins), coins + 50);
        EXPECT_EQ(SavedCoins(), coins + 50);
        EXPECT_EQ(run.screen.save->Data().coinsAmount.Value(), coins + 50) << "the count-up ends on the balance";
        EXPECT_EQ(run.ShownRows("InboxTab"), 0);
    }
}

// The server books the gift while the gift back fails, while the row goes, or while the whole friends
// screen goes (with its inbox tab) during "Accept all": the gift is credited and saved once its booking is
// known.
TEST(FriendsScreen, ABookedGiftIsCreditedWhateverTheScreenDoes) {
    enum class Then { GiftBackFails, RowGoes, ScreenGoes };
    for (Then then : {Then::GiftBackFails, Then::RowGoes, Then::ScreenGoes}) {
        SCOPED_TRACE(static_cast<int>(then));
        FriendsRun run;
        OpenWithAGift(run);
        auto& driver = run.screen.driver;
        auto* rowController = run.Row("InboxTab", "Asha");
        auto* row = run.RowButton(rowController, "Collect & send");
        ASSERT_NE(row, nullptr);
        const int coins = run.screen.save->Balance(CurrencyType::Coins);
        const size_t accepts = run.Posts("/api/v1/acceptgift");
        if (then == Then::GiftBackFails)
            run.server.Inject("/api/v1/sendgift", Fault::ServerError);
        else
            run.server.Inject("/api/v1/acceptgift", Fault::Delay, 1, std::chrono::milliseconds(1200));
        run.Tap(then == Then::ScreenGoes ? driver.Get("InboxTabPage/Collect/AcceptAll") : *row);
        ASSERT_TRUE(run.Until([&] { return run.Posts("/api/v1/acceptgift") == accepts + 1; }));
        if (then == Then::RowGoes) rowController->GetObject().Destroy();
        if (then == Then::ScreenGoes) run.page->Destroy();
        ASSERT_TRUE(run.Until([&] { return run.server.FindAccount(run.me)->gifts.empty(); }));
        EXPECT_TRUE(run.Until([&] { return SavedCoins() == coins + 50; }, std::chrono::seconds(5)));
        driver.Seconds(1.5);
        EXPECT_EQ(run.screen.save->Balance(CurrencyType::Coins), coins + 50);
        EXPECT_EQ(run.screen.save->Data().coinsAmount.Value(), coins + 50) << "and shown";
        EXPECT_TRUE(run.friends->GetInbox().empty());
    }
}

// The friends list: the search narrows it, edit mode offers removal above the separator only, and a
// removal asks first.
TEST(FriendsScreen, ChallengeTabFiltersEditsAndRemovesWithConfirmation) {
    FriendsRun run;
    run.SignIn();
    for (const char* name : {"Zeta", "Moon", "Tara"}) {
        auto id = run.server.AddPlayer(name);
        run.server.AcceptFriendship(id, run.me);
    }
    run.server.AddPlayer("<b>Sun</b>");
    run.Open();
    auto& driver = run.screen.driver;
    ASSERT_TRUE(run.Until([&] { return run.ShownRows("ChallengeTab") == 5; }))
        << "three friends, separator, one suggestion";
    EXPECT_EQ(run.Row("ChallengeTab", "<b>Sun</b>")->View().Name->GetText(), eng::RichText::Escape("<b>Sun</b>"))
        << "a name is never markup";

    run.Tap(driver.Get("ChallengeTabPage/FilterBox"));
    driver.Type("ta");
    EXPECT_NE(run.Row("ChallengeTab", "Zeta"), nullptr);
    EXPECT_NE(run.Row("ChallengeTab", "Tara"), nullptr);
    EXPECT_EQ(run.Row("ChallengeTab", "Moon"), nullptr);
    EXPECT_NE(run.Row("ChallengeTab", "<b>Sun</b>"), nullptr) << "suggestions are not filtered";
    EXPECT_EQ(run.ShownRows("ChallengeTab"), 4);
    driver.Screenshot("friends_search");
    driver.Type("xx");
    EXPECT_EQ(run.ShownRows("ChallengeTab"), 2) << "the separator leads, then the suggestion";
    EXPECT_FALSE(run.Shown("ChallengeTabPage/FilterBox/Placeholder"));
    run.Tap(driver.Get("ChallengeTabPage/FilterBox/Clear"));
    EXPECT_EQ(run.ShownRows("ChallengeTab"), 5) << "the clear button empties the filter";
    EXPECT_TRUE(run.Shown("ChallengeTabPage/FilterBox/Placeholder"));
    run.Tap(driver.Get("ChallengeTabPage/FilterBox"));
    driver.Type("moon");
    EXPECT_EQ(run.ShownRows("ChallengeTab"), 3);

    // Back to the whole list, in edit mode.
    run.Tap(driver.Get("FriendsTabs/GiftsTab"));
    run.Tap(driver.Get("FriendsTabs/ChallengeTab"));
    EXPECT_EQ(run.ShownRows("ChallengeTab"), 5);
    run.Tap(driver.Get("ChallengeTabPage/Edit"));
    for (const char* name : {"Zeta", "Moon", "Tara"})
        EXPECT_NE(run.RowButton(run.Row("ChallengeTab", name), "Remove"), nullptr) << name;
    EXPECT_EQ(run.RowButton(run.Row("ChallengeTab", "<b>Sun</b>"), "Remove"), nullptr);
    EXPECT_NE(run.RowButton(run.Row("ChallengeTab", "<b>Sun</b>"), "Add"), nullptr);

    // Removal asks; keeping changes nothing, removing takes the friend off.
    run.Tap(*run.RowButton(run.Row("ChallengeTab", "Moon"), "Remove"));
    ASSERT_TRUE(run.Until([&] { return run.Ready<RemovePlayerPopup>(); }));
    EXPECT_EQ(run.Text("RemovePlayerPopup/Panel/Message"),
              "Do you really want to remove user Moon from your friend list?");
    driver.Screenshot("friends_remove_popup");
    run.Tap(driver.Get("RemovePlayerPopup/Panel/No"));
    ASSERT_TRUE(run.Until([&] { return !run.Shown("RemovePlayerPopup"); }));
    EXPECT_EQ(run.Posts("/api/v1/removefriend"), 0u);
    run.Tap(*run.RowButton(run.Row("ChallengeTab", "Moon"), "Remove"));
    ASSERT_TRUE(run.Until([&] { return run.Ready<RemovePlayerPopup>(); }));
    run.Tap(driver.Get("RemovePlayerPopup/Panel/Yes"));
    ASSERT_TRUE(run.Until([&] { return run.Row("ChallengeTab", "Moon") == nullptr; }));
    EXPECT_EQ(run.Posts("/api/v1/removefriend"), 1u);
    EXPECT_EQ(run.ShownRows("ChallengeTab"), 4);
    EXPECT_NE(run.RowButton(run.Row("ChallengeTab", "Zeta"), "Remove"), nullptr) << "edit mode stays";
}

// Two toasts asked for in one frame show one after the other in the same popup; one closed early by the
// back key frees the screen at once, and its own timer never closes the toast after it.
TEST(FriendsScreen, ToastsQueueAndAnEarlyCloseKeepsTheNextOne) {
    FriendsRun run;
    auto& driver = run.screen.driver;
    auto& engine = *run.notifications;
    auto first = engine.ShowNotificationAsync<FriendsInfoPopup, std::string>("First");
    auto second = engine.ShowNotificationAsync<FriendsInfoPopup, std::string>("Second");
    driver.Frames(20);
    ASSERT_TRUE(run.Shown("FriendsInfoPopup"));
    EXPECT_EQ(run.Text("FriendsInfoPopup/Panel/Message"), "First");
    {
        // The strip takes no taps: what stands under it answers them.
        auto& under = eng::SceneObject::Create("UnderTheToast", run.screen.canvas);
        eng::RectTransform::Of(under).Stretch();
        under.AddComponent<eng::Image>().SetColor({0, 0, 0, 0.01f});
        int taps = 0;
        under.AddComponent<eng::Button>().OnClick().AddListener([&] { ++taps; });
        driver.Tap(driver.ScreenPointOf(driver.Get("FriendsInfoPopup/Panel/Message")), 1);
        EXPECT_EQ(taps, 1);
        under.Destroy();
    }
    driver.Seconds(2.5);
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_EQ(run.Text("FriendsInfoPopup/Panel/Message"), "Second");
    EXPECT_EQ(engine.Popups().size(), 1u) << "one popup object for the class";
    driver.Seconds(2.5);
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_FALSE(run.Shown("FriendsInfoPopup"));

    auto early = engine.ShowNotificationAsync<FriendsInfoPopup, std::string>("Early");
    driver.Seconds(0.6);
    auto next = engine.ShowNotificationAsync<FriendsInfoPopup, std::string>("Next");
    driver.PressBack();
    ASSERT_TRUE(run.Until([&] { return early.IsCompleted(); }, std::chrono::seconds(2)));
    driver.Frames(20);
    EXPECT_EQ(run.Text("FriendsInfoPopup/Panel/Message"), "Next");
    driver.Seconds(1.3);  // past the end of the early toast's own two seconds
    EXPECT_TRUE(run.Shown("FriendsInfoPopup")) << "the early toast's timer closed the next one";
    EXPECT_FALSE(next.IsCompleted());
    driver.Seconds(1.2);
    EXPECT_TRUE(next.IsCompleted());

    // A class without a key fails with its own message; a later toast still shows.
    class UnknownToast final : public PopupView<std::string> {
    public:
        void Initialize(const std::string&) override {}
    };
    auto unknown = engine.ShowNotificationAsync<UnknownToast, std::string>("x");
    driver.Frames(2);
    ASSERT_TRUE(unknown.IsCompleted());
    try {
        std::move(unknown).GetResult();
        ADD_FAILURE() << "a class without a key shows nothing";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "[Friends Notification Engine] Add key of UnknownToast to popupsDictionary");
    }
    eng::Forget(engine.ShowNotificationAsync<FriendsInfoPopup, std::string>("After"));
    driver.Frames(20);
    EXPECT_EQ(run.Text("FriendsInfoPopup/Panel/Message"), "After");
}

// The challenge toasts fill themselves from their data and keep their own times: two seconds for a
// refusal, five for an acceptance.
TEST(FriendsScreen, ChallengeToastsShowTheFriendForTheirTime) {
    FriendsRun run;
    auto& driver = run.screen.driver;
    PlayerDto asha;
    asha.UserName = "Asha";
    auto rejected = run.notifications->ShowNotificationAsync<ChallengeRejectedPopup, PlayerDto>(asha);
    driver.Frames(20);
    EXPECT_EQ(run.Text("ChallengeRejectedPopup/Panel/Message"), "Asha");
    driver.Seconds(2.3);
    EXPECT_TRUE(rejected.IsCompleted());
    auto accepted = run.notifications->ShowNotificationAsync<ChallengeAcceptedPopup, ChallengeAcceptedPopupData>(
        ChallengeAcceptedPopupData(asha, "Gold", GameMode::Freestyle));
    driver.Frames(20);
    EXPECT_EQ(run.Text("ChallengeAcceptedPopup/Panel/Name"), "Asha");
    EXPECT_EQ(run.Text("ChallengeAcceptedPopup/Panel/League"), "Gold!");
    driver.Screenshot("friends_challenge_accepted_toast");
    driver.Seconds(3);
    EXPECT_TRUE(run.Shown("ChallengeAcceptedPopup"));
    EXPECT_FALSE(
        run.screen.driver.Get("ChallengeAcceptedPopup").GetComponent<ChallengeAcceptedPopup>()->OnPlayButtonListener())
        << "no match without a league of that title";
    driver.Seconds(2.3);
    EXPECT_TRUE(accepted.IsCompleted());
    EXPECT_FALSE(run.Shown("ChallengeAcceptedPopup"));
}

// A challenge checks the league's level, keeps the coins, marks the friend and tells so.
TEST(FriendsScreen, ChallengePopupChecksTheLevelAndRecordsTheChallenge) {
    FriendsRun run;
    run.SignIn();
    run.server.AcceptFriendship(run.server.AddPlayer("Asha"), run.me);
    auto league = [](std::string name, int minLevel, int fee) {
        League data;
        data.Name = name;
        data.Title = name;
        data.MinLevel = minLevel;
        data.EntryFee = fee;
        data.Prize = fee * 2;
        return std::make_shared<LeagueInfo>(data);
    };
    run.screen.engine.Service<eng::ProjectContext>().GetContainer().Bind<LeagueConfig>().FromInstance(
        std::make_shared<LeagueConfig>(std::vector{league("Rookie", 1, 500), league("Master", 5, 900)}));
    run.screen.save->Data().coinsAmount.SetValue(500);
    run.Open();
    auto& driver = run.screen.driver;
    ASSERT_TRUE(run.Until([&] { return run.RowButton(run.Row("ChallengeTab", "Asha"), "Challenge") != nullptr; }));
    // The server knows nothing of challenges: no pull may answer over the one recorded here.
    run.config->Data().FriendsConfig.DataPullIntervalSeconds = 600;
    driver.Seconds(1.5);
    run.Tap(*run.RowButton(run.Row("ChallengeTab", "Asha"), "Challenge"));
    ASSERT_TRUE(run.Until([&] { return run.Ready<ChallengePopup>(); }));
    EXPECT_EQ(run.Text("ChallengePopup/Panel/Opponent/Name"), "Asha");
    EXPECT_FALSE(run.Shown("ChallengePopup/Panel/Prev")) << "scrolled fully left";
    run.Tap(driver.Get("ChallengePopup/Panel/Modes/Freestyle"));
    EXPECT_EQ(run.screen.Cached<ChallengePopup>()->CurrentGameMode(), GameMode::Freestyle);
    driver.Screenshot("friends_challenge_popup");

    // A card's rules unfold from its button, the classic ones whatever the mode tab says, and fold as the
    // list turns to the next card, which it centres with the switch sound.
    const std::string cards = "ChallengePopup/Panel/Leagues/Content/League";
    auto unfolded = [&](int i) {
        return driver.Get(cards + std::to_string(i) + "/RulesPanel").GetTransform().LocalScale().y;
    };
    EXPECT_NEAR(unfolded(0), 0, 1e-3);
    run.Tap(driver.Get(cards + "0/ShowRules"));
    driver.Frames(30);
    EXPECT_NEAR(unfolded(0), 1, 1e-3);
    EXPECT_TRUE(run.Shown(cards + "0/RulesPanel/Carrom"));
    EXPECT_FALSE(run.Shown(cards + "0/RulesPanel/Freestyle"));
    {
        Picture open(driver.Screenshot("friends_challenge_rules"));
        EXPECT_GT(open.Count(PixelRect::Of(driver.ScreenRectOf(cards + "0/RulesPanel/Carrom")), Rgb::Hex(0xffffff), 60),
                  150)
            << "the rules are written";
    }

    // The master league opens at level 5: the lock is shown and nothing is recorded.
    auto& paged = driver.Get<eng::ScrollSnap>("ChallengePopup/Panel/Leagues");
    RecordingSoundScope sounds;
    run.screen.Cached<ChallengePopup>()->SetSwitchSound(soundtest::Model("switch", "Effects", 0.1));
    run.Tap(driver.Get("ChallengePopup/Panel/Next"));
    ASSERT_TRUE(run.Until([&] { return !paged.IsSnapping(); }));
    driver.Frames(30);
    EXPECT_EQ(paged.CenteredIndex(), 1);
    EXPECT_NEAR(unfolded(0), 0, 1e-3) << "the arrow folded the rules";
    EXPECT_EQ(sounds.sound.Plays("switch"), 1) << "the switch sounds as the next card is selected";
    EXPECT_FALSE(run.Shown("ChallengePopup/Panel/Next")) << "scrolled fully right";
    EXPECT_TRUE(run.Shown("ChallengePopup/Panel/Prev"));
    run.Tap(driver.Get("ChallengePopup/Panel/Leagues/Content/League1/Locked/Challenge"));
    ASSERT_TRUE(run.Until([&] { return run.Ready<LevelLockPopup>(); }));
    EXPECT_EQ(run.screen.Cached<LevelLockPopup>()->DescriptionText(), "5");
    driver.PressBack();
    ASSERT_TRUE(run.Until([&] { return !run.Shown("LevelLockPopup"); }));
    EXPECT_TRUE(run.Shown("ChallengePopup"));
    EXPECT_EQ(run.screen.save->Data().friends[0].PlayerState, PlayerState::Friend);

    // The rookie fee is covered: recorded, the popup closes, the coins stay.
    run.Tap(driver.Get("ChallengePopup/Panel/Prev"));
    ASSERT_TRUE(run.Until([&] { return !paged.IsSnapping() && paged.CenteredIndex() == 0; }));
    run.Tap(driver.Get("ChallengePopup/Panel/Leagues/Content/League0/Available/Challenge"));
    ASSERT_TRUE(run.Until([&] { return !run.Shown("ChallengePopup"); }));
    EXPECT_EQ(run.screen.save->Data().friends[0].PlayerState, PlayerState::ChallengeSent);
    EXPECT_EQ(run.screen.save->Balance(CurrencyType::Coins), 500);
    EXPECT_EQ(run.RowButton(run.Row("ChallengeTab", "Asha"), "Challenge"), nullptr) << "the row shows it was sent";
    ASSERT_TRUE(run.Until([&] { return run.Shown("FriendsInfoPopup"); }));
    EXPECT_EQ(run.Text("FriendsInfoPopup/Panel/Message"), "Challenge was sent! Let's wait for Asha to reply.");
}

// A row shows what its record's state says, and nothing of the player it showed before.
TEST(FriendsScreen, RowsShowLastSeenAndForgetThePreviousPlayer) {
    FriendsRun run;
    run.Open();
    auto* list = run.page->GetComponentInChildren<ChallengeScroll>(true);
    ASSERT_NE(list, nullptr);
    auto record = [&](std::string name, PlayerState state, eng::TimeSpan since) {
        PlayerDto dto;
        dto.UserId = name;
        dto.UserName = name;
        dto.PlayerState = state;
        dto.GoldWeeklyWinnings = 1500;
        dto.LastAccessedUtc = run.clock->UtcNow() - since;
        return dto;
    };
    using T = eng::TimeSpan;
    struct Case {
        PlayerState state;
        T since;
        std::string line;
        bool online;
    } cases[] = {
        {PlayerState::NonFriend, T::FromSeconds(5), "Winnings: 1500<sprite=1>", false},
        {PlayerState::Friend, T::FromSeconds(59), "", true},
        {PlayerState::Friend, T::FromSeconds(61), "Last seen recently", false},
        {PlayerState::Friend, T::FromDays(1), "Last seen one day ago", false},
        {PlayerState::Friend, T::FromDays(2) + T::FromHours(5), "Last seen 2 days ago", false},
        {PlayerState::Friend, T::FromDays(6) + T::FromHours(23), "Last seen 6 days ago", false},
        {PlayerState::Friend, T::FromDays(7), "Last seen weeks ago", false},
        {PlayerState::IncomingRequest, T::FromSeconds(1), "Wants to add you", false},
        {PlayerState::Hidden, T::FromDays(9), "", false},
    };
    for (const auto& c : cases) {
        // Each case follows a player whose line was set, in the same row.
        list->SetScrollViewValues({record("Before", PlayerState::NonFriend, T::FromDays(3))}, false);
        list->SetScrollViewValues({record("Player", c.state, c.since)}, false);
        auto* row = list->DynamicList().at(0).Get();
        const auto& view = row->View();
        bool lineShown = view.Money->GetObject().ActiveSelf();
        EXPECT_EQ(lineShown ? view.Money->GetText() : std::string(), c.line) << int(c.state);
        EXPECT_EQ(view.OnlineIndicator->ActiveSelf(), c.online) << int(c.state);
    }
}

// A list longer than its pool of rows moves rows from end to end while it scrolls; edit mode never reaches
// the separator or the suggestions, whichever rows show them.
TEST(FriendsScreen, ALongListRecyclesItsRowsAndKeepsEditModeAboveTheSeparator) {
    FriendsRun run;
    run.config->Data().FriendsConfig.DataPullIntervalSeconds = 600;
    run.Open();
    // The one pull of this run fails (no account): after it the list is filled by hand.
    run.screen.driver.Seconds(1.5);
    auto* list = run.page->GetComponentInChildren<ChallengeScroll>(true);
    list->GetObject().SetActive(true);
    auto* scroll = list->GetObject().GetComponent<eng::ScrollView>();
    auto records = [](int friends, int suggestions) {
        std::vector<PlayerDto> all;
        for (int i = 0; i < friends; ++i) {
            PlayerDto dto;
            dto.UserId = dto.UserName = "Friend" + std::to_string(i);
            dto.PlayerState = PlayerState::Friend;
            all.push_back(dto);
        }
        PlayerDto separator;
        separator.HasContent = false;
        all.push_back(separator);
        for (int i = 0; i < suggestions; ++i) {
            PlayerDto dto;
            dto.UserId = dto.UserName = "Suggested" + std::to_string(i);
            all.push_back(dto);
        }
        return all;
    };
    auto& contentRect = eng::RectTransform::Of(*run.screen.driver.Find("ChallengeTabPage/List/Content"));
    for (auto [count, height] : {std::pair{6, -94.f}, {7, 0.f}, {20, 2444.f}}) {
        list->SetScrollViewValues(records(count - 1, 0), false);
        EXPECT_FLOAT_EQ(contentRect.SizeDelta().y, height) << count << " records";
    }

    list->SetScrollViewValues(records(20, 6), true);
    auto check = [&](const char* when) {
        for (auto& ref : list->DynamicList()) {
            auto* row = ref.Get();
            const auto& player = row->CurrentPlayer();
            bool removable = row->View().RemoveButton->GetObject().ActiveInHierarchy();
            bool friendRow = player.HasContent && player.UserName.rfind("Friend", 0) == 0;
            EXPECT_EQ(removable, friendRow) << when << ": " << player.UserName;
        }
    };
    check("at the top");
    bool movedDown = false;
    for (float y = 1; y >= 0; y -= 0.01f) {
        scroll->SetVerticalNormalizedPosition(y);
        run.screen.driver.Frame();
        movedDown = movedDown || list->DynamicList().front()->CurrentPlayer().UserName != "Friend0";
    }
    for (int i = 0; i < 30; ++i) {
        scroll->SetVerticalNormalizedPosition(0);
        run.screen.driver.Frame();
    }
    EXPECT_TRUE(movedDown) << "rows were recycled";
    EXPECT_EQ(list->DynamicList().back()->CurrentPlayer().UserName, "Suggested5") << "the last record is reached";
    check("at the bottom");
    run.screen.driver.Screenshot("friends_long_list_bottom");
    for (float y = 0; y <= 1; y += 0.01f) {
        scroll->SetVerticalNormalizedPosition(y);
        run.screen.driver.Frame();
    }
    for (int i = 0; i < 30; ++i) {
        scroll->SetVerticalNormalizedPosition(1);
        run.screen.driver.Frame();
    }
    EXPECT_EQ(list->DynamicList().front()->CurrentPlayer().UserName, "Friend0") << "back at the first record";
    check("back at the top");
    EXPECT_EQ(list->DynamicList().size(), 15u);
}

// Avatar pictures come only over http or https and only up to their size limit; anything else shows the
// default avatar.
TEST(FriendsScreen, AvatarDownloadsAreCheckedBeforeTheyShow) {
    FriendsRun run;
    for (auto [url, ok] : {std::pair{"https://x/a.png", true},
                           {"HTTP://x/a.png", true},
                           {"file:///etc/passwd", false},
                           {"ftp://x/a.png", false},
                           {"", false}})
        EXPECT_EQ(AvatarPicture::IsDownloadable(url), ok) << url;
    run.server.ServePicture("big.png", std::string(AvatarPicture::MaxPictureBytes + 1, 'x'));
    auto& holder = eng::SceneObject::Create("AvatarTest", run.screen.canvas);
    auto& image = holder.AddComponent<eng::Image>();
    auto defaultAvatar = run.screen.skins->GetAvatarSprite(AvatarPicture::DefaultAvatarId);
    for (std::string url : {run.server.BaseUrl() + "/pictures/big.png", std::string("file:///etc/hostname")}) {
        image.SetSprite(nullptr);
        AvatarPicture picture;
        picture.SetCache(run.sprites);
        AvatarDto avatar;
        avatar.Id = AvatarPicture::UrlAvatarId;
        avatar.Url = url;
        picture.Assign(avatar, &image, nullptr, run.screen.skins);
        ASSERT_TRUE(run.Until([&] { return image.GetSprite() != nullptr; })) << url;
        EXPECT_EQ(image.GetSprite(), defaultAvatar) << url;
        std::shared_ptr<eng::Sprite> cached;
        EXPECT_FALSE(run.sprites->HasSprite(url, cached)) << url;
    }

    // A picture that arrives goes into the game's sprite cache; the next row showing it asks nobody.
    std::vector<uint8_t> rgba(16 * 16 * 4, 200);
    auto png = eng::Texture::FromPixels(16, 16, rgba)->EncodePng();
    run.server.ServePicture("ok.png", std::string(png.begin(), png.end()));
    AvatarDto avatar;
    avatar.Id = AvatarPicture::UrlAvatarId;
    avatar.Url = run.server.BaseUrl() + "/pictures/ok.png";
    image.SetSprite(nullptr);
    AvatarPicture first;
    first.SetCache(run.sprites);
    first.Assign(avatar, &image, nullptr, run.screen.skins);
    ASSERT_TRUE(run.Until([&] { return image.GetSprite() != nullptr; }));
    EXPECT_NE(image.GetSprite(), defaultAvatar);
    auto& other = eng::SceneObject::Create("AvatarTest2", run.screen.canvas).AddComponent<eng::Image>();
    AvatarPicture second;
    second.SetCache(run.sprites);
    second.Assign(avatar, &other, nullptr, run.screen.skins);
    EXPECT_EQ(other.GetSprite(), image.GetSprite()) << "taken from the cache at once";
    EXPECT_EQ(run.server.Requests("/pictures/ok.png").size(), 1u);
}

// A tap on a row's avatar opens that player's profile. A friend's has no request button; a suggestion's
// sends the request, and the row shows it sent once the profile closes.
TEST(FriendsScreen, ARowsAvatarOpensThePlayersProfile) {
    FriendsRun run;
    run.SignIn();
    run.server.AcceptFriendship(run.server.AddPlayer("Asha"), run.me);
    const std::string ravi = run.server.AddPlayer("Ravi");
    run.config->Data().FriendsConfig.DataPullIntervalSeconds = 600;  // the opening's pull only
    run.Open();
    auto& driver = run.screen.driver;
    auto avatarOf = [&](const std::string& name) -> eng::SceneObject* {
        auto* row = run.Row("ChallengeTab", name);
        return row ? &row->View().AvatarButton->GetObject() : nullptr;
    };
    ASSERT_TRUE(run.Until([&] { return avatarOf("Asha") && avatarOf("Ravi"); }));

    run.Tap(*avatarOf("Asha"));
    ASSERT_TRUE(run.Until([&] { return run.Ready<ProfilePopup>(); }, std::chrono::seconds(3)));
    EXPECT_EQ(run.Text("ProfilePopup/Panel/Name"), "Asha");
    EXPECT_FALSE(run.Shown("ProfilePopup/Panel/AddFriend")) << "a friend is asked nothing";
    Picture profile(driver.Screenshot("friends_row_profile"));
    auto name = PixelRect::Of(driver.ScreenRectOf(driver.Get("ProfilePopup/Panel/Name")));
    // The panel's own colour just left of the name's box; the name's letters differ from it.
    Rgb panel = profile.At(name.x - 6, name.y + name.height / 2);
    EXPECT_GT(profile.CountDifferent(name, panel, 40), 30) << "the name is written on the profile's panel";
    run.Tap(driver.Get("ProfilePopup/Panel/Close"));
    ASSERT_TRUE(run.Until([&] { return !run.Shown("ProfilePopup"); }, std::chrono::seconds(3)));

    run.Tap(*avatarOf("Ravi"));
    ASSERT_TRUE(run.Until([&] { return run.Ready<ProfilePopup>(); }, std::chrono::seconds(3)));
    EXPECT_EQ(run.Text("ProfilePopup/Panel/Name"), "Ravi");
    ASSERT_TRUE(run.Shown("ProfilePopup/Panel/AddFriend"));
    run.Tap(driver.Get("ProfilePopup/Panel/AddFriend"));
    ASSERT_TRUE(run.Until([&] {
        auto account = run.server.FindAccount(ravi);
        return account && account->incoming.size() == 1;
    }));
    driver.Seconds(0.6);
    auto* row = run.Row("ChallengeTab", "Ravi");
    ASSERT_NE(row, nullptr);
    EXPECT_NE(run.RowButton(row, "Add"), nullptr) << "the row waits for the profile to close";
    run.Tap(driver.Get("ProfilePopup/Panel/Close"));
    ASSERT_TRUE(run.Until([&] { return !run.Shown("ProfilePopup"); }, std::chrono::seconds(3)));
    driver.Frames(3);
    EXPECT_EQ(run.RowButton(row, "Add"), nullptr);
    EXPECT_TRUE(run.Shown("ChallengeTabPage/List/Content/" + row->GetObject().Name() + "/Content/SentState"));
}

// The same screen in a real window: a friend's row and the gift icon are drawn where they stand, the
// friend's profile opens from the avatar, and the gifts and inbox tabs draw their buttons.
TEST(FriendsScreen, InAWindow) {
    XvfbDisplay display;
    FriendsRun run(eng::Backend::Window);
    run.SignIn();
    const std::string asha = run.server.AddPlayer("Asha");
    run.server.AcceptFriendship(asha, run.me);
    run.server.SendGift(asha, run.me);
    run.Open();
    ASSERT_TRUE(run.Until([&] { return run.RowButton(run.Row("ChallengeTab", "Asha"), "OpenGift") != nullptr; }));
    auto& driver = run.screen.driver;
    auto rectOf = [&](eng::SceneObject& object) { return PixelRect::Of(driver.ScreenRectOf(object)); };
    Picture picture(driver.Screenshot("friends_window"));
    EXPECT_TRUE(picture.Contains(rectOf(*run.RowButton(run.Row("ChallengeTab", "Asha"), "OpenGift")),
                                 Rgb::Hex(0xc8323a), 30, 20))
        << "the open gift is drawn in the queen's red";
    EXPECT_TRUE(picture.Contains(rectOf(*run.RowButton(run.Row("ChallengeTab", "Asha"), "Challenge")),
                                 Rgb::Hex(0x3f6d9a), 30, 40));

    // The friend's profile, from the row's avatar.
    run.Tap(run.Row("ChallengeTab", "Asha")->View().AvatarButton->GetObject());
    ASSERT_TRUE(run.Until([&] { return run.Ready<ProfilePopup>(); }, std::chrono::seconds(3)));
    Picture profile(driver.Screenshot("friends_window_profile"));
    auto name = rectOf(driver.Get("ProfilePopup/Panel/Name"));
    EXPECT_EQ(run.Text("ProfilePopup/Panel/Name"), "Asha");
    EXPECT_GT(profile.CountDifferent(name, profile.At(name.x - 6, name.y + name.height / 2), 40), 30)
        << "the name is written on the profile's panel";
    run.Tap(driver.Get("ProfilePopup/Panel/Close"));
    ASSERT_TRUE(run.Until([&] { return !run.Shown("ProfilePopup"); }, std::chrono::seconds(3)));

    run.Tap(driver.Get("GiftsTab"));
    Picture gifts(driver.Screenshot("friends_window_gifts"));
    EXPECT_TRUE(gifts.Contains(rectOf(driver.Get("GiftsTabPage/SendGifts")), Rgb::Hex(0x3fae5a), 40, 200))
        << "the send button is drawn in the primary green";
    auto info = rectOf(driver.Get("GiftsTabPage/Info"));
    EXPECT_GT(gifts.CountDifferent(info, gifts.At(info.x + 2, info.y + 2), 40), 200) << "the line is written";

    run.Tap(driver.Get("InboxTab"));
    ASSERT_TRUE(run.Until([&] { return run.Row("InboxTab", "Asha") != nullptr; }));
    Picture inbox(driver.Screenshot("friends_window_inbox"));
    auto* collect = run.RowButton(run.Row("InboxTab", "Asha"), "Collect & send");
    ASSERT_NE(collect, nullptr);
    EXPECT_TRUE(inbox.Contains(rectOf(*collect), Rgb::Hex(0x3fae5a), 40, 200));

    // Taking the gift: the saved balance holds its coins at once; coins fly from the row's button to the
    // balance, and the shown balance counts up as they land.
    const int coins = run.screen.save->Balance(CurrencyType::Coins);
    auto& flight = driver.Get("InboxTabPage/CoinsFlight");
    auto& coin = *driver.Get("InboxTabPage/CoinsFlight/Container").Children()[0];
    auto centre = [&](eng::SceneObject& object) {
        const auto r = driver.ScreenRectOf(object);
        return std::pair{r.x + r.width / 2, r.y + r.height / 2};
    };
    auto apart = [&](eng::SceneObject& a, eng::SceneObject& b) {
        const auto [ax, ay] = centre(a);
        const auto [bx, by] = centre(b);
        return std::hypot(ax - bx, ay - by);
    };
    const auto button = centre(*collect);
    auto& target = driver.Get("InboxTabPage/CoinsTarget");
    run.Tap(*collect);
    ASSERT_TRUE(run.Until([&] { return flight.ActiveSelf(); }));
    EXPECT_EQ(SavedCoins(), coins + 50);
    const auto [fromX, fromY] = centre(flight);
    EXPECT_LT(std::hypot(fromX - button.first, fromY - button.second), 40.f) << "from the row's button";
    driver.Seconds(0.4);
    Picture flying(driver.Screenshot("friends_window_gift_coins"));
    EXPECT_TRUE(flying.Contains(rectOf(coin), Rgb::Hex(0xf5c542), 30, 40)) << "a coin is drawn in flight";
    EXPECT_LT(run.screen.save->Data().coinsAmount.Value(), coins + 50) << "shown only as the coins land";
    driver.Seconds(1.2);
    EXPECT_LT(apart(coin, target), 4.f) << "landed on the balance";
    EXPECT_EQ(run.screen.save->Data().coinsAmount.Value(), coins + 50) << "the count-up ends on the balance";
    EXPECT_FALSE(flight.ActiveSelf());
}

}  // namespace
}  // namespace carrom::testing
