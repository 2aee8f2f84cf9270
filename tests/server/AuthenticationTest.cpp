/*
 * Checks how the client gets, keeps and renews its bearer token, by running it against a test
 * server that records what it is asked and fails or delays requests on demand. A test builds the
 * fixture, usually signs in, injects faults for one path and then pumps frames until the task
 * under test is done. The verdict comes from both sides: the requests the server recorded, and the
 * player id, headers and save data left in the client. A fault must be injected before the call it
 * is meant for.
 */
#include <algorithm>

#include <nlohmann/json.hpp>

#include "server/auth/ProviderKeys.h"
#include "server/http/HttpServiceException.h"
#include "server/leaderboard/LeaderboardService.h"
#include "tests/server/ServerTestKit.h"

namespace carrom::testing {
namespace {

using Fault = GameServer::Fault;

// Serves as both request and answer body. Fields names its one JSON member, FriendId, for the
// visitor passed in.
struct Echo {
    std::string FriendId;
    template <class V>
    void Fields(V& v) {
        v("FriendId", FriendId);
    }
};

class AuthenticationTest : public ServerTest {};

TEST_F(AuthenticationTest, AFreshGameGetsAnAnonymousAccountWithoutABearerAndSignsInOnce) {
    Build();
    int signedIn = 0;
    // Subscribed before either sign-in, so the single count shows that renewing the token of a
    // player already signed in raises no second event.
    auto subscription = auth->SignedIn().Subscribe([&] { ++signedIn; });
    EXPECT_TRUE(auth->Headers().empty());
    SignIn();
    SignIn();

    auto requests = server->Requests("/api/v1/auth");
    ASSERT_EQ(requests.size(), 2u);
    auto first = nlohmann::ordered_json::parse(requests[0].body);
    EXPECT_EQ(requests[0].headers.count("Authorization"), 0u);
    // An empty UserId asks for a new account; the second request sends back the id the first one
    // brought.
    EXPECT_EQ(first["UserId"], "");
    EXPECT_EQ(first["AppVersion"], "1.4.57.a1b2c3");
    EXPECT_EQ(first["DeviceInfo"]["platform"], "Android");
    EXPECT_EQ(requests[0].headers.at("Content-Type"), "application/json");
    EXPECT_EQ(nlohmann::ordered_json::parse(requests[1].body)["UserId"], "u1") << "the account is kept";
    EXPECT_EQ(signedIn, 1);
    ASSERT_EQ(authSave->Data().Players.size(), 1u);
    EXPECT_EQ(authSave->CurrentPlayerId(), "u1");
    EXPECT_EQ(*FindHeader(auth->Headers(), "Authorization"), "Bearer " + server->FindAccount("u1")->token);
    EXPECT_TRUE(log.Contains("Moved from state [SignedOut] to [Authorized]"));
}

TEST_F(AuthenticationTest, AFreshInstallMakesOneAccountWhenItsFirstUploadBeatsTheTokenAnswer) {
    Build(true, 0);
    // The delay leaves time for the save's upload to go out without a bearer, get its 401 and ask
    // for a refresh. Were that refresh to send its own request, its UserId would still be empty
    // and the server would open a second account.
    server->Inject("/api/v1/auth", Fault::Delay, 1, std::chrono::milliseconds(1500));
    auto startUp = auth->UpdateTokenAsync({});
    userSave->Save();
    ASSERT_TRUE(WaitFor(*pump, startUp));
    WaitUntil(*pump, [&] { return userSave->Data().profile.uniqueName.Value() != "user"; });

    auto uploads = server->Requests(GameServer::SyncPath);
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0].status, 401) << "the first upload went before any token";
    auto asked = server->Requests("/api/v1/auth");
    auto askedForANewAccount = std::count_if(asked.begin(), asked.end(), [](const auto& request) {
        return nlohmann::ordered_json::parse(request.body)["UserId"] == "";
    });
    EXPECT_EQ(askedForANewAccount, 1) << "the refresh shared the token request under way";
    EXPECT_EQ(server->AccountCount(), 1u);
    EXPECT_EQ(authSave->CurrentPlayerId(), "u1");
    EXPECT_EQ(authSave->Data().Players.size(), 1u);
    EXPECT_EQ(userSave->Data().profile.uniqueName.Value(), "playeru1");

    // A request for another profile waits for the one under way and then asks for its own account.
    const size_t before = asked.size();
    // Keeps the refresh for u1 in flight while the sign-out moves on to another profile. The next
    // call may not share that request, since its answer belongs to u1, so two requests follow in
    // order: one with u1, then one with an empty UserId that yields u2.
    server->Inject("/api/v1/auth", Fault::Delay, 1, std::chrono::milliseconds(300));
    auto refresh = auth->UpdateTokenAsync({});
    auth->SignOut();
    auto fresh = auth->UpdateTokenAsync({});
    ASSERT_TRUE(WaitFor(*pump, fresh));
    EXPECT_TRUE(refresh.IsCompleted());
    auto tokenRequests = server->Requests("/api/v1/auth");
    ASSERT_EQ(tokenRequests.size(), before + 2);
    EXPECT_EQ(nlohmann::ordered_json::parse(tokenRequests[before].body)["UserId"], "u1");
    EXPECT_EQ(nlohmann::ordered_json::parse(tokenRequests[before + 1].body)["UserId"], "");
    EXPECT_EQ(auth->PlayerId(), "u2");
    EXPECT_EQ(authSave->Data().Players.at(0).Id, "u1") << "the first profile keeps its account";
}

TEST_F(AuthenticationTest, AFailedTokenRequestChangesNothingAndIsOnlyLogged) {
    // Build runs again for each fault, so a round starts signed out. The task still succeeds,
    // because the failure is not passed to the caller; it shows only in the state and the empty
    // headers.
    for (Fault fault : {Fault::ServerError, Fault::Malformed, Fault::NullBody, Fault::Drop}) {
        Build();
        server->Inject("/api/v1/auth", fault);
        auto task = auth->UpdateTokenAsync({});
        ASSERT_TRUE(WaitFor(*pump, task));
        EXPECT_TRUE(task.IsCompletedSuccessfully()) << int(fault);
        EXPECT_EQ(auth->State(), AuthenticationState::SignedOut) << int(fault);
        EXPECT_TRUE(auth->Headers().empty()) << int(fault);
        EXPECT_EQ(authSave->CurrentPlayerId(), "") << int(fault);
    }
    EXPECT_TRUE(log.Contains("UpdateTokenAsync error"));
}

TEST_F(AuthenticationTest, APostAnswered401GetsExactlyOneRefreshAndOneRetryWithTheNewBearer) {
    Build();
    SignIn();
    // The text is copied, since the refresh replaces the header value.
    std::string oldBearer = *FindHeader(auth->Headers(), "Authorization");
    server->ExpireTokens();
    auto task = communicator->PostAsync<Echo, Echo>("/api/v1/sendgift", Echo{server->AddPlayer("Asha")}, {});
    ASSERT_TRUE(WaitFor(*pump, task));
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    auto gifts = server->Requests("/api/v1/sendgift");
    ASSERT_EQ(gifts.size(), 2u);
    EXPECT_EQ(gifts[0].headers.at("Authorization"), oldBearer);
    EXPECT_NE(gifts[1].headers.at("Authorization"), oldBearer);
    EXPECT_EQ(gifts[1].status, 200);
    EXPECT_EQ(server->Requests("/api/v1/auth").size(), 2u);
    EXPECT_TRUE(log.Contains("ResponseCode 401, refresh token..."));
    EXPECT_TRUE(log.Contains("Retry with refresh token..."));
}

TEST_F(AuthenticationTest, OnlyAPostAnswered401IsRefreshedAndNeverTwice) {
    Build();
    SignIn();
    struct Case {
        std::string name;
        bool post;
        Fault fault;
        int times;
        size_t sends;
        size_t tokenRequests;
        int64_t code;
    };
    // The numbers are how often the fault is injected, then the expected sends, token requests and
    // final code. In the first row the post gets 401, refreshes once, is sent again and gets 401
    // again: two sends, one token request, and the second 401 goes to the caller.
    Case cases[] = {
        {"post 401 twice", true, Fault::Unauthorized, 2, 2, 1, 401},
        {"post 500", true, Fault::ServerError, 1, 1, 0, 500},
        {"get 401", false, Fault::Unauthorized, 1, 1, 0, 401},
    };
    for (const auto& c : cases) {
        std::string path = c.post ? "/api/v1/sendgift" : "/api/v1/friends";
        // The rows share one server, so the counts from before the call are subtracted.
        size_t sendsBefore = server->Requests(path).size();
        size_t tokensBefore = server->Requests("/api/v1/auth").size();
        server->Inject(path, c.fault, c.times);
        // Stays 0 when nothing is thrown, which matches no row, so a call that wrongly succeeds is
        // caught.
        int64_t code = 0;
        if (c.post) {
            auto task = communicator->PostAsync<Echo, Echo>(path, Echo{"nobody"}, {});
            ASSERT_TRUE(WaitFor(*pump, task));
            try {
                // GetResult throws the failure of a finished task. A post wraps the web request in
                // an HttpServiceException, while a get throws the WebRequestException itself,
                // hence the two ways to the code.
                task.GetResult();
            } catch (const HttpServiceException& e) {
                ASSERT_NE(e.InnerWebRequest(), nullptr);
                code = e.InnerWebRequest()->ResponseCode();
            }
        } else {
            auto task = communicator->GetAsync<Echo>(path, {});
            ASSERT_TRUE(WaitFor(*pump, task));
            try {
                task.GetResult();
            } catch (const WebRequestException& e) {
                code = e.ResponseCode();
            }
        }
        EXPECT_EQ(code, c.code) << c.name;
        EXPECT_EQ(server->Requests(path).size() - sendsBefore, c.sends) << c.name;
        EXPECT_EQ(server->Requests("/api/v1/auth").size() - tokensBefore, c.tokenRequests) << c.name;
    }
}

TEST_F(AuthenticationTest, ABaseUrlIsJoinedWithThePathAsItIs) {
    Build();
    SignIn();
    auto nothing = communicator->PostAsync<Echo, Echo>("/api/v1/addfriend", Echo{"nobody"}, {});
    ASSERT_TRUE(WaitFor(*pump, nothing));
    EXPECT_FALSE(nothing.GetResult().has_value()) << "an answer of null reads as no record";
    auto requests = server->Requests("/api/v1/addfriend");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(nlohmann::ordered_json::parse(requests[0].body).dump(), R"({"FriendId":"nobody"})");
}

TEST_F(AuthenticationTest, SocialIdentitiesSwitchLinkAndStartProfiles) {
    Build();
    SignIn();
    eng::SocialAccessToken asha{"fb-asha", "social-secret-1"};
    extraSecrets = {"social-secret-1", "social-secret-2"};

    auto link = auth->SignInWithFacebookAsync(asha, {});
    ASSERT_TRUE(WaitFor(*pump, link));
    EXPECT_EQ(auth->PlayerId(), "u1") << "an identity no profile holds joins the current one";
    EXPECT_TRUE(auth->CurrentPlayerHasProvider(ProviderKeys::Facebook));
    EXPECT_EQ(authSave->CurrentPlayer()->ProviderToken, "social-secret-1");

    // The current profile already holds a Facebook identity, so this one does not join it as the
    // first did; no profile holds fb-bo either, so a new one is started.
    auto other = auth->SignInWithFacebookAsync({"fb-bo", "social-secret-2"}, {});
    ASSERT_TRUE(WaitFor(*pump, other));
    EXPECT_EQ(auth->PlayerId(), "u2") << "a second identity gets a new profile and a new account";
    EXPECT_EQ(nlohmann::ordered_json::parse(server->Requests("/api/v1/auth").back().body)["UserId"], "");

    auto back = auth->SignInWithFacebookAsync(asha, {});
    ASSERT_TRUE(WaitFor(*pump, back));
    EXPECT_EQ(auth->PlayerId(), "u1") << "a known identity switches to its profile";
    EXPECT_EQ(authSave->Data().Players.size(), 2u);

    int signedIn = 0;
    auto subscription = auth->SignedIn().Subscribe([&] { ++signedIn; });
    auto unlink = auth->UnlinkFacebookAsync({});
    ASSERT_TRUE(WaitFor(*pump, unlink));
    // Unlinking ends on another account, u3, rather than on u1 without its identity.
    EXPECT_EQ(auth->PlayerId(), "u3");
    EXPECT_EQ(signedIn, 1) << "signing in again after an unlink is news";
    EXPECT_FALSE(auth->CurrentPlayerHasProvider(ProviderKeys::Facebook));

    // The bearer header is only ever replaced: an unlink whose new account is refused keeps the last one.
    std::string bearer = *FindHeader(auth->Headers(), "Authorization");
    server->Inject("/api/v1/auth", Fault::ServerError);
    auto refused = auth->UnlinkFacebookAsync({});
    ASSERT_TRUE(WaitFor(*pump, refused));
    ASSERT_NE(FindHeader(auth->Headers(), "Authorization"), nullptr);
    EXPECT_EQ(*FindHeader(auth->Headers(), "Authorization"), bearer);
}

TEST(AuthenticationSaveFile, ProfilesFollowTheCurrentIdAndTheNewestEmptyProfileIsCurrent) {
    AuthenticationSaveFile save;
    ASSERT_EQ(save.Data().Players.size(), 1u);
    EXPECT_EQ(save.CurrentPlayer(), &save.Data().Players[0]);

    // The data already starts with one empty profile, so one more makes two. Both are without an
    // id, and the later one is picked.
    AuthenticationData twoEmpty;
    twoEmpty.Players.emplace_back();
    AuthenticationSaveFile older(twoEmpty);
    EXPECT_EQ(older.CurrentPlayer(), &older.Data().Players[1]) << "the profile just started, not an older empty one";

    PlayerInfo player;
    // Both identities are of one provider: the second does not overwrite the first but goes in
    // front of it, so index 0 holds t2.
    player.AddIdentity(Identity(ProviderKeys::Facebook, {"a", "t1"}));
    player.AddIdentity(Identity(ProviderKeys::Facebook, {"b", "t2"}));
    ASSERT_EQ(player.Identities.size(), 2u);
    EXPECT_EQ(player.Identities[0].Token, "t2");

    AuthenticationData two;
    // An id that no profile has gives null, with no fallback to the profile that is there.
    two.CurrnetPlayerId = "nobody";
    AuthenticationSaveFile missing(two);
    EXPECT_EQ(missing.CurrentPlayer(), nullptr);
}

TEST_F(AuthenticationTest, TheLeaderboardAnswersOnlyWithABoardAndRefreshesAfter401) {
    Build();
    SignIn();
    // EndsIn holds days, then hours, minutes and seconds: 2.13:45:10 is 2 * 24 + 13 = 61 hours, 45
    // minutes and 10 seconds.
    server->SetLeaderboard(
        {{"EndsIn", "2.13:45:10"}, {"World", {{"Leaders", {{{"UserName", "Asha"}, {"Place", 1}}}}}}});
    LeaderboardService leaderboard(communicator, config, auth);
    auto board = leaderboard.GetLeaderboardListsAsync({});
    ASSERT_TRUE(WaitFor(*pump, board));
    EXPECT_EQ(board.GetResult().World->Leaders->at(0).UserName, "Asha");
    EXPECT_EQ(board.GetResult().EndsIn,
              eng::TimeSpan::FromHours(61) + eng::TimeSpan::FromMinutes(45) + eng::TimeSpan::FromSeconds(10));

    // The two faults queue up on the path, so one of the calls below meets the 401 and the other
    // the server error.
    server->Inject("/api/v1/leaderboard", Fault::Unauthorized);
    server->Inject("/api/v1/leaderboard", Fault::ServerError);
    size_t tokens = server->Requests("/api/v1/auth").size();
    auto refused = leaderboard.GetLeaderboardListsAsync({});
    auto failed = leaderboard.GetLeaderboardListsAsync({});
    EXPECT_TRUE(WaitUntil(*pump, [&] { return server->Requests("/api/v1/auth").size() == tokens + 1; }));
    // The extra frames give a second refresh, or a task that wrongly completes, time to show
    // before their absence is checked.
    pump->Frames(5);
    EXPECT_FALSE(refused.IsCompleted());
    EXPECT_FALSE(failed.IsCompleted());
    EXPECT_EQ(server->Requests("/api/v1/auth").size(), tokens + 1) << "only the 401 refreshes";

    // A failed request's answer stays open, and a caller that stops waiting is let go.
    server->Inject("/api/v1/leaderboard", Fault::ServerError);
    const size_t asked = server->Requests("/api/v1/leaderboard").size();
    eng::CancellationTokenSource stop;
    auto abandoned = leaderboard.GetLeaderboardListsAsync(stop.Token());
    // Cancelling waits until the server has the request, so the task is let go while it waits on a
    // failed answer, not before it was sent.
    EXPECT_TRUE(WaitUntil(*pump, [&] { return server->Requests("/api/v1/leaderboard").size() == asked + 1; }));
    pump->Frames(5);
    EXPECT_FALSE(abandoned.IsCompleted());
    stop.Cancel();
    EXPECT_TRUE(WaitUntil(*pump, [&] { return abandoned.IsCompleted(); }));
    EXPECT_TRUE(abandoned.IsCanceled());
}

}  // namespace
}  // namespace carrom::testing
