/*
 * Checks friend requests, gifts, search and restarts by running a FriendsService against a test
 * server, on a clock the tests move by hand. Service calls return tasks that are pumped until they
 * finish; the outcome is then read from the save in memory, the save on disk and the server's
 * request log. What Asha does on the server reaches the service through a retrieve, so tests act
 * on the server first and retrieve next. Gift tests start from a second fixture with one gift
 * waiting and the coin balance noted.
 */
#include "foundation/game/CurrencyType.h"
#include "social/FriendsService.h"
#include "tests/server/ServerTestKit.h"

namespace carrom::testing {
namespace {

using Fault = GameServer::Fault;

class FriendsServiceTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        Build();
        // The config is copied, changed in two fields and assigned back, so its other values stay
        // as Build left them. The expected numbers below rest on these two: a 24-hour wait between
        // gifts and 50 coins for each.
        GlobalConfig data = config->Data();
        data.FriendsConfig.GiftSpanHours = 24;
        data.FriendsConfig.GiftAmount = 50;
        config->Data() = data;
        SignIn();
        asha = server->AddPlayer("Asha");
        // The callback keeps each toast in the order shown, so a test can check both the wording
        // and that a silent failure added nothing.
        friends = std::make_shared<FriendsService>(userSave, communicator, config,
                                                   [this](const std::string& text) { toasts.push_back(text); });
    }
    // Runs a task to its end by pumping frames, which also moves on other tasks already started on
    // the same pump; the overlap tests rely on that. The task is taken by value because its result
    // is moved out of it. For a void task the return is compiled away.
    template <class T>
    T Await(eng::Task<T> task) {
        EXPECT_TRUE(WaitFor(*pump, task));
        if constexpr (!std::is_void_v<T>) return std::move(task).GetResult();
    }
    // The retrieve task carries no result, so a failed one looks the same here as a good one;
    // tests must look at IsFriendsRetrieved or the lists.
    void Retrieve() { Await(friends->RetrieveFriendsAsync({})); }

    std::shared_ptr<FriendsService> friends;
    std::string asha;
    std::vector<std::string> toasts;
};

TEST_F(FriendsServiceTest, ARequestIsAcceptedIntoTheFriendsAndGiftsFollowTheSpan) {
    server->RequestFriendship(asha, "u1");
    Retrieve();
    ASSERT_TRUE(friends->IsFriendsRetrieved());
    ASSERT_EQ(friends->GetInbox().size(), 1u);
    EXPECT_EQ(friends->InboxFriends(), 1);
    // A copy, because accepting removes the record from the inbox and the request is still needed
    // as the argument.
    PlayerDto request = *friends->GetInbox()[0];
    EXPECT_EQ(request.PlayerState, PlayerState::IncomingRequest);

    EXPECT_TRUE(Await(friends->AcceptFriendAsync(request, {})));
    ASSERT_EQ(userSave->Data().friends.size(), 1u);
    EXPECT_EQ(userSave->Data().friends[0].PlayerState, PlayerState::Friend);
    EXPECT_TRUE(userSave->Data().inbox.empty());
    // The first check saw only the local move from inbox to friends. This fetches the server's
    // list, which must hold Asha exactly once, neither lost nor doubled.
    Retrieve();
    ASSERT_EQ(userSave->Data().friends.size(), 1u) << "the server keeps both sides of the friendship";
    EXPECT_TRUE(friends->HasMutualFriends());

    PlayerDto friendRecord = userSave->Data().friends[0];
    // No gift has been sent yet, so the new friend is due one at once.
    EXPECT_EQ(friends->PlayersToSendGift().size(), 1u);
    EXPECT_TRUE(Await(friends->SendGiftAsync(friendRecord, {})));
    EXPECT_EQ(server->FindAccount(asha)->giftsReceived, 1);
    struct Step {
        double hours;
        size_t listed;
    } steps[] = {{23, 0}, {1, 0}, {1.0 / 3600, 1}};
    // The hours add up from the moment of the gift: 23 h is too early, 23 + 1 = 24 h exactly is
    // still too early, and one more second (1/3600 h) lists the friend again. The span must be
    // exceeded, not just reached.
    for (auto [hours, listed] : steps) {
        run->clock->Advance(eng::TimeSpan::FromHours(hours));
        EXPECT_EQ(friends->PlayersToSendGift().size(), listed) << "after " << hours << " more hours";
    }
}

TEST_F(FriendsServiceTest, RefusalsAndFailuresChangeNothingAndAFailedRetrieveKeepsTheLists) {
    PlayerDto stranger;
    stranger.UserId = "nobody";
    stranger.UserName = "Nobody";
    EXPECT_FALSE(Await(friends->AddFriendAsync(stranger, {}))) << "answered null: refused";
    PlayerDto record;
    record.UserId = asha;
    record.UserName = "Asha";
    // A suggestion is placed in the save by hand to show when it leaves: a server error keeps it,
    // a successful request removes it.
    userSave->Data().suggestedFriends.push_back(record);
    server->Inject("/api/v1/addfriend", Fault::ServerError);
    EXPECT_FALSE(Await(friends->AddFriendAsync(record, {})));
    EXPECT_EQ(userSave->Data().suggestedFriends.size(), 1u);
    // The injected error was used up by the previous call, so the same request now goes through.
    EXPECT_TRUE(Await(friends->AddFriendAsync(record, {})));
    EXPECT_TRUE(userSave->Data().suggestedFriends.empty());
    // One toast after three attempts: neither the refusal nor the server error produced a text.
    EXPECT_EQ(toasts, std::vector<std::string>{"Request sent to Asha."});

    userSave->Data().friends.push_back(record);
    // An empty body and an error status must end alike. No retrieve has succeeded earlier in this
    // test, so the flag is checked for never being raised, not for being lowered again.
    for (Fault fault : {Fault::NullBody, Fault::ServerError}) {
        server->Inject("/api/v1/friends", fault);
        Retrieve();
        EXPECT_FALSE(friends->IsFriendsRetrieved()) << "an answer of nothing is a failure";
        ASSERT_EQ(userSave->Data().friends.size(), 1u) << "a failed retrieve keeps the stored friends";
    }
}

TEST_F(FriendsServiceTest, GiftStampsTravelOnTheWireAndSurviveARestart) {
    server->RequestFriendship(asha, "u1");
    Retrieve();
    ASSERT_TRUE(Await(friends->AcceptFriendAsync(*friends->GetInbox()[0], {})));
    PlayerDto friendRecord = userSave->Data().friends[0];
    ASSERT_TRUE(Await(friends->SendGiftAsync(friendRecord, {})));
    ASSERT_TRUE(Await(friends->RequestGiftAsync(friendRecord, {})));
    EXPECT_TRUE(friends->PlayersToSendGift().empty());
    EXPECT_TRUE(friends->PlayerToRequestGift().empty());
    Retrieve();
    EXPECT_TRUE(friends->PlayersToSendGift().empty()) << "a retrieve without stamps keeps the player's own";

    // The game starts again over the same data folder, an hour later.
    friends.reset();
    // Read before the run is torn down, since the clock belongs to it. The new run gets its own
    // clock, which has to be set from this value for the wait to carry on.
    const eng::DateTime before = run->clock->UtcNow();
    // The objects of the old run are let go before the run itself, and the new ones are built
    // after it. The new save then gets its content from disk through Load, so a stamp found later
    // must have been written there.
    userSave.reset();
    communicator.reset();
    dataSync.reset();
    auth.reset();
    pump.reset();
    run.reset();
    run = std::make_unique<GameRun>(_dir);
    pump = std::make_unique<eng::FramePump>(run->engine);
    run->clock->SetUtcNow(before + eng::TimeSpan::FromHours(1));
    userSave = std::make_shared<UserSaveFile>();
    userSave->Load();
    Build();
    GlobalConfig data = config->Data();
    // The restart brings a newly built config, so the span is set again. The amount is left alone
    // because no gift is credited in this test.
    data.FriendsConfig.GiftSpanHours = 24;
    config->Data() = data;
    SignIn();
    friends = std::make_shared<FriendsService>(userSave, communicator, config);
    ASSERT_EQ(userSave->Data().friends.size(), 1u);
    EXPECT_TRUE(friends->PlayersToSendGift().empty()) << "the gift cool-down is kept in the save";
    EXPECT_TRUE(friends->PlayerToRequestGift().empty());
    // One hour passed with the restart, so 23 h and 1 s more make 24 h and 1 s since the gift and
    // the request: just past the span for both lists.
    run->clock->Advance(eng::TimeSpan::FromHours(23) + eng::TimeSpan::FromSeconds(1));
    EXPECT_EQ(friends->PlayersToSendGift().size(), 1u);
    EXPECT_EQ(friends->PlayerToRequestGift().size(), 1u);

    // On the wire the stamps are ISO text in UTC.
    auto text = serializer->Serialize(userSave->Data().friends[0]);
    // The stamp still shows the time of sending, 12:00, and not 13:00, when the game came back.
    // The match stops at the seconds, leaving the fraction open.
    EXPECT_NE(text.find("\"LastSentGift\": \"2026-03-01T12:00:00"), std::string::npos) << text;
    EXPECT_NE(text.find("Z\""), std::string::npos) << text;
}

// Asha is a friend with a gift waiting in the inbox, as the last pull brought it.
class FriendsGiftTest : public FriendsServiceTest {
protected:
    // Friendship comes first, then the gift, each followed by a retrieve. Accepting the request
    // empties the inbox, so the single record left is the gift. The balance is noted before it is
    // credited, and tests compare against that.
    void SetUp() override {
        FriendsServiceTest::SetUp();
        server->RequestFriendship(asha, "u1");
        Retrieve();
        ASSERT_TRUE(Await(friends->AcceptFriendAsync(*friends->GetInbox()[0], {})));
        server->SendGift(asha, "u1");
        Retrieve();
        ASSERT_EQ(friends->GetInbox().size(), 1u);
        gift = *friends->GetInbox()[0];
        coins = userSave->Balance(CurrencyType::Coins);
    }
    // Loads a separate save object from disk, so a credit that was made only in memory and not yet
    // saved is caught.
    int SavedCoins() {
        UserSaveFile stored;
        stored.Load();
        return stored.Data().coinsAmount.Value();
    }
    // Counts the whole log since the server started, so tests note a number beforehand and compare
    // the difference.
    size_t Posts(const std::string& path) { return server->Requests(path).size(); }

    PlayerDto gift;
    int coins = 0;
};

// Two asks for one gift while the first waits for a slow answer: one acceptance and one gift back go to
// the server, and the gift is credited once, in whichever order the asks come.
TEST_F(FriendsGiftTest, TwoAsksForOneGiftSendOneAcceptanceAndCreditOnce) {
    for (bool rowFirst : {true, false}) {
        SCOPED_TRACE(rowFirst ? "collect and send first" : "accept all first");
        if (!rowFirst) {
            server->SendGift(asha, "u1");
            // The first pass sent Asha a gift back. Moving 25 hours on, past the 24-hour span, and
            // then retrieving makes the new gift one that can be returned again, as the assertion
            // on its state requires.
            run->clock->Advance(eng::TimeSpan::FromHours(25));
            Retrieve();
            ASSERT_EQ(friends->GetInbox().size(), 1u);
            gift = *friends->GetInbox()[0];
            coins = userSave->Balance(CurrencyType::Coins);
        }
        ASSERT_EQ(gift.PlayerState, PlayerState::AcceptAndReturnGift);
        const size_t accepts = Posts("/api/v1/acceptgift"), sends = Posts("/api/v1/sendgift");
        server->Inject("/api/v1/acceptgift", Fault::Delay, 1, std::chrono::milliseconds(600));
        eng::Task<bool> first = rowFirst ? friends->AcceptAndReturnGiftAsync(gift, {}) : friends->AcceptAllAsync({});
        // Waits until the first acceptance has reached the server, so the second ask surely
        // overlaps it. Without this the two could run one after the other and prove nothing.
        ASSERT_TRUE(WaitUntil(*pump, [&] { return Posts("/api/v1/acceptgift") == accepts + 1; }));
        eng::Task<bool> second = rowFirst ? friends->AcceptAllAsync({}) : friends->AcceptAndReturnGiftAsync(gift, {});
        // The second ask is awaited first and must also report success, although it sent no
        // acceptance of its own.
        EXPECT_TRUE(Await(std::move(second)));
        EXPECT_TRUE(Await(std::move(first)));
        EXPECT_EQ(Posts("/api/v1/acceptgift"), accepts + 1);
        EXPECT_EQ(Posts("/api/v1/sendgift"), sends + 1) << "one gift back";
        // The balance is noted anew in each pass: starting from 100 coins, the first pass must end
        // at 150 and the second at 200.
        EXPECT_EQ(userSave->Balance(CurrencyType::Coins), coins + 50);
        EXPECT_EQ(SavedCoins(), coins + 50);
        EXPECT_TRUE(friends->GetInbox().empty());
        EXPECT_FALSE(Await(friends->AcceptGiftAsync(gift, {}))) << "a gift taken is not asked for again";
        EXPECT_EQ(Posts("/api/v1/acceptgift"), accepts + 1);
    }
}

// The server books an acceptance and a pull answers before it, or a pull made before it answers after:
// the gift is credited once either way, and a stale list does not bring it back.
TEST_F(FriendsGiftTest, AGiftIsCreditedOnceWhateverTheOrderOfTheAnswers) {
    // The acceptance is booked at once and answered late; a pull meanwhile no longer lists the gift.
    server->Inject("/api/v1/acceptgift", Fault::LateAnswer, 1, std::chrono::milliseconds(700));
    const size_t accepts = Posts("/api/v1/acceptgift");
    eng::Task<bool> accept = friends->AcceptGiftAsync(gift, {});
    ASSERT_TRUE(WaitUntil(*pump, [&] { return Posts("/api/v1/acceptgift") == accepts + 1; }));
    // This list drops the gift's record while its acceptance is still unanswered, so the credit
    // that follows cannot depend on finding the record in the inbox.
    Retrieve();
    EXPECT_TRUE(friends->GetInbox().empty()) << "the server no longer has the gift";
    EXPECT_TRUE(Await(std::move(accept)));
    EXPECT_EQ(userSave->Balance(CurrencyType::Coins), coins + 50) << "booked although its record went first";
    EXPECT_EQ(SavedCoins(), coins + 50);

    // A pull made while the gift was still there answers after the acceptance.
    server->SendGift(asha, "u1");
    Retrieve();
    // A second gift from the same sender must show up, so remembering that the first was taken
    // must not hide later ones.
    ASSERT_EQ(friends->GetInbox().size(), 1u);
    gift = *friends->GetInbox()[0];
    server->Inject("/api/v1/friends", Fault::LateAnswer, 1, std::chrono::milliseconds(700));
    const size_t pulls = Posts("/api/v1/friends");
    eng::Task<> pull = friends->RetrieveFriendsAsync({});
    // The pull has to be at the server before the acceptance starts; otherwise its list would
    // already lack the gift and would not be stale.
    ASSERT_TRUE(WaitUntil(*pump, [&] { return Posts("/api/v1/friends") == pulls + 1; }));
    EXPECT_TRUE(Await(friends->AcceptGiftAsync(gift, {})));
    Await(std::move(pull));
    EXPECT_TRUE(friends->GetInbox().empty()) << "the stale list does not bring the taken gift back";
    EXPECT_FALSE(Await(friends->AcceptGiftAsync(gift, {})));
    // Two gifts of 50 since the fixture noted the balance, which this test does not refresh.
    EXPECT_EQ(userSave->Balance(CurrencyType::Coins), coins + 100);
    EXPECT_EQ(SavedCoins(), coins + 100);
    Retrieve();
    EXPECT_TRUE(friends->GetInbox().empty());
}

// A gift accepted with a gift back that fails is credited all the same; a refused acceptance sends none.
TEST_F(FriendsGiftTest, AFailedGiftBackKeepsTheAcceptedGiftAndARefusalSendsNone) {
    server->Inject("/api/v1/sendgift", Fault::ServerError);
    // Success here speaks for the acceptance alone; the failed gift back is told through the toast
    // and leaves no sending stamp, so Asha stays due a gift.
    EXPECT_TRUE(Await(friends->AcceptAndReturnGiftAsync(gift, {})));
    EXPECT_EQ(SavedCoins(), coins + 50);
    EXPECT_EQ(toasts.back(), "Your gift to Asha could not be sent.");
    EXPECT_EQ(friends->PlayersToSendGift().size(), 1u) << "the gift back can still be sent";

    server->SendGift(asha, "u1");
    Retrieve();
    gift = *friends->GetInbox()[0];
    const size_t sends = Posts("/api/v1/sendgift");
    server->Inject("/api/v1/acceptgift", Fault::ServerError);
    EXPECT_FALSE(Await(friends->AcceptAndReturnGiftAsync(gift, {})));
    EXPECT_EQ(Posts("/api/v1/sendgift"), sends) << "no gift back for a gift not accepted";
    // Still only the first gift's 50 coins: the refused acceptance adds nothing, and its gift
    // stays in the inbox for another try.
    EXPECT_EQ(SavedCoins(), coins + 50);
    EXPECT_EQ(friends->GetInbox().size(), 1u);
}

// What a game that ended while its acceptance was asked leaves: the ask written down and no answer. The
// next list settles it: a gift the server booked (no longer waiting) is credited once, one still waiting
// is not, and stays to be accepted.
TEST_F(FriendsGiftTest, AnAcceptanceWhoseAnswerNeverCameIsSettledByTheNextList) {
    for (bool booked : {true, false}) {
        SCOPED_TRACE(booked ? "booked by the server" : "never reached the server");
        if (booked) {
            // The server's booking, made through another save so that this one hears no answer.
            auto elsewhere = std::make_shared<UserSaveFile>(UserData{}, "ElsewhereUserData");
            auto other = std::make_shared<FriendsService>(elsewhere, communicator, config);
            // The other service retrieves first so that its own inbox holds the gift. It accepts
            // as the same player, and the coins go to its separate save, leaving this one's
            // balance untouched.
            Await(other->RetrieveFriendsAsync({}));
            ASSERT_TRUE(Await(other->AcceptGiftAsync(gift, {})));
        }
        // Sets up by hand the state an interrupted acceptance leaves on disk: the sender's id is
        // noted, and no coins are credited.
        userSave->Data().giftsBeingAccepted = {asha};
        userSave->Save();
        Retrieve();
        EXPECT_EQ(SavedCoins(), coins + (booked ? 50 : 0));
        EXPECT_TRUE(userSave->Data().giftsBeingAccepted.empty());
        EXPECT_EQ(friends->GetInbox().size(), booked ? 0u : 1u);
        Retrieve();
        EXPECT_EQ(SavedCoins(), coins + (booked ? 50 : 0)) << "settled once";
        if (booked) {
            server->SendGift(asha, "u1");
            Retrieve();
            gift = *friends->GetInbox()[0];
            // Noted after the first pass's credit, so the second pass expects no change from here.
            // That pass leaves its gift waiting, and the acceptance after the loop takes it for
            // the final 50.
            coins = userSave->Balance(CurrencyType::Coins);
        }
    }
    // An acceptance that runs is written down until its answer, which settles it.
    server->Inject("/api/v1/acceptgift", Fault::Delay, 1, std::chrono::milliseconds(300));
    const size_t accepts = Posts("/api/v1/acceptgift");
    eng::Task<bool> accept = friends->AcceptGiftAsync(gift, {});
    ASSERT_TRUE(WaitUntil(*pump, [&] { return Posts("/api/v1/acceptgift") > accepts; }));
    EXPECT_EQ(userSave->Data().giftsBeingAccepted, std::vector<std::string>{asha});
    EXPECT_TRUE(Await(std::move(accept)));
    EXPECT_TRUE(userSave->Data().giftsBeingAccepted.empty());
    EXPECT_EQ(SavedCoins(), coins + 50);
}

TEST_F(FriendsServiceTest, ListsFilterBySearchAndCountTheInbox) {
    auto make = [](std::string id, std::string name, PlayerState state) {
        PlayerDto record;
        record.UserId = std::move(id);
        record.UserName = std::move(name);
        record.PlayerState = state;
        return record;
    };
    auto& user = userSave->Data();
    user.friends = {make("a", "ZETA", PlayerState::Friend), make("b", "MOON", PlayerState::Friend)};
    user.suggestedFriends = {make("c", "Sun", PlayerState::NonFriend)};
    user.inbox = {make("d", "Gift1", PlayerState::AcceptGift), make("e", "Gift2", PlayerState::AcceptGift),
                  make("f", "Hide", PlayerState::Hidden)};
    // The search ignores case and narrows friends only: "ta" matches ZETA and not MOON, while Sun
    // stays although it does not match. That gives ZETA, the separator and Sun.
    auto listed = friends->GetFriends("ta");
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0]->UserName, "ZETA");
    EXPECT_FALSE(listed[1]->HasContent) << "the separator before the suggestions";
    EXPECT_EQ(listed[2]->UserName, "Sun");
    EXPECT_TRUE(user.friends[0].CanAcceptGift);
    // Blanks alone count as no search: two friends, the separator and one suggestion make 4.
    EXPECT_EQ(friends->GetFriends("  ").size(), 4u);
    // Two waiting gifts at 50 coins each; the hidden record adds nothing.
    EXPECT_EQ(friends->InboxGifts(), 100);
    EXPECT_EQ(friends->GetInbox().size(), 2u) << "hidden records are not listed";

    EXPECT_TRUE(Await(friends->ChallengeAsync("Nobody", "Gold", 0)));
    EXPECT_TRUE(toasts.empty());

    auto found = Await(friends->MakeSearchRequestAsync("  As ha ", {}));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(server->Requests().back().path, "/api/v1/search/As ha") << "trimmed; the inner space travels escaped";
}

}  // namespace
}  // namespace carrom::testing
