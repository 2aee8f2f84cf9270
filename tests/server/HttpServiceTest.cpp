/*
 * Exercises picture loading, plain requests and authenticated searches over real sockets, against
 * the fixture's game server or a peer that closes a connection under a request. Build comes first
 * in each test, because http and communicator are null until then, and the search tests also sign
 * in. A test runs frames with WaitFor until its task ends, then checks the task's state, the
 * messages on the bus, the log, or the requests the other side recorded.
 */
#include "engine/render/Texture.h"
#include "foundation/game/PlayerDto.h"
#include "server/http/LoadTextureErrorMessage.h"
#include "server/http/HttpServiceException.h"
#include "tests/server/ServerTestKit.h"
#include "tests/support/ClosingHttpPeer.h"

namespace carrom::testing {
namespace {

class HttpServiceTest : public ServerTest {};

// A search answer as the wire brings it.
struct Found {
    std::vector<PlayerDto> Players;
    template <class V>
    void Fields(V& v) {
        // The visitor gets the key together with a reference to the member, so a reading visitor
        // can fill Players in place.
        v("Players", Players);
    }
};

TEST_F(HttpServiceTest, PicturesComeOnlyFromWebAddressesAndEveryFailureIsPostedOnce) {
    Build();
    // Four bytes a pixel, 1024 in all, encoded to a real PNG so that the served file can be
    // decoded again.
    std::vector<uint8_t> rgba(16 * 16 * 4, 200);
    auto png = eng::Texture::FromPixels(16, 16, rgba)->EncodePng();
    server->ServePicture("p.png", std::string(png.begin(), png.end()));
    server->ServePicture("junk.png", "not a picture");
    std::vector<std::string> errors;
    auto token =
        bus->Subscribe<LoadTextureErrorMessage>([&](const LoadTextureErrorMessage& m) { errors.push_back(m.Error()); });

    auto picture = http->GetTextureAsync(server->BaseUrl() + "/pictures/p.png", {});
    ASSERT_TRUE(WaitFor(*pump, picture));
    EXPECT_EQ(picture.GetResult()->Width(), 16);
    EXPECT_TRUE(errors.empty());

    struct Case {
        std::string url;
    } cases[] = {
        {server->BaseUrl() + "/pictures/missing.png"},
        {server->BaseUrl() + "/pictures/junk.png"},
        {"file:///etc/hostname"},
        {"http://127.0.0.1:1/refused.png"},
    };
    // The addresses fail at different steps: a picture the server lacks, bytes that are no
    // picture, a scheme other than the web's, and a port that refuses. Counting from `before`
    // shows one message for each failure, neither none nor two.
    for (const auto& c : cases) {
        size_t before = errors.size();
        auto failed = http->GetTextureAsync(c.url, {});
        ASSERT_TRUE(WaitFor(*pump, failed)) << c.url;
        // A failed load ends as canceled, not faulted, so the posted message is where the reason
        // can be learned.
        EXPECT_TRUE(failed.IsCanceled()) << c.url;
        EXPECT_EQ(errors.size(), before + 1) << c.url;
    }
    // The handler holds `errors` by reference, and the bus outlives this test body.
    bus->Unsubscribe<LoadTextureErrorMessage>(token);
}

TEST_F(HttpServiceTest, AFailedGetIsTheBareWebErrorAndIsNotLogged) {
    Build();
    auto missing = http->GetAsync(server->BaseUrl() + "/nothing-here", {}, {});
    ASSERT_TRUE(WaitFor(*pump, missing));
    try {
        missing.GetResult();
        ADD_FAILURE();
    } catch (const WebRequestException& e) {
        EXPECT_EQ(e.ResponseCode(), 404);
    }
    EXPECT_FALSE(log.Contains("Failed SendWebRequest"));
}

TEST_F(HttpServiceTest, APostIsSentOnceAndAConnectionClosedUnderItIsAFailedRequest) {
    Build();
    ClosingHttpPeer peer(1);
    // A kept-alive connection stands from an earlier request.
    auto warm = http->GetAsync(peer.BaseUrl() + "/api/v1/friends", {}, {});
    ASSERT_TRUE(WaitFor(*pump, warm));
    warm.GetResult();

    // This post goes out over the connection the warm-up left open, where an HTTP client might
    // quietly resend on a new one. A resent gift would show as a fourth entry in the peer's list
    // below.
    auto gift = http->PostAsync(peer.BaseUrl() + "/api/v1/sendgift", 5, R"({"FriendId":"u2"})", {}, {});
    ASSERT_TRUE(WaitFor(*pump, gift));
    EXPECT_TRUE(gift.IsFaulted());
    EXPECT_THROW(gift.GetResult(), HttpServiceException);
    auto again = http->PostAsync(peer.BaseUrl() + "/api/v1/sendgift", 5, R"({"FriendId":"u2"})", {}, {});
    ASSERT_TRUE(WaitFor(*pump, again));
    EXPECT_EQ(again.GetResult(), "{}");
    EXPECT_EQ(peer.Requests(),
              (std::vector<std::string>{"GET /api/v1/friends", "POST /api/v1/sendgift", "POST /api/v1/sendgift"}))
        << "the first gift went once, the second once";
}

TEST_F(HttpServiceTest, DotSegmentsTravelAsBuiltAndAreSearchedLikeAnyText) {
    Build();
    SignIn();
    server->AddPlayer("a..b");
    // "a..b" contains both "." and "..", and "%2E%2E" decodes to "..", so each text finds the one
    // player. The raw target is compared as well: a client that resolved dot segments would turn
    // "/api/v1/search/.." into "/api/v1/".
    struct Case {
        std::string text;
        size_t found;
    } cases[] = {{".", 1}, {"..", 1}, {"%2E%2E", 1}};
    for (const auto& c : cases) {
        auto search = communicator->GetAsync<Found>("/api/v1/search/" + c.text, {});
        ASSERT_TRUE(WaitFor(*pump, search)) << c.text;
        auto requests = server->Requests();
        EXPECT_EQ(requests.back().target, "/api/v1/search/" + c.text);
        ASSERT_TRUE(search.IsCompletedSuccessfully()) << c.text;
        auto found = search.GetResult();
        ASSERT_TRUE(found.has_value()) << c.text;
        ASSERT_EQ(found->Players.size(), c.found) << c.text;
        EXPECT_EQ(found->Players[0].UserName, "a..b");
    }
}

TEST_F(HttpServiceTest, NamesFromTheWireAreCappedLikeNamesFromASave) {
    Build();
    SignIn();
    // Far longer than the cap, yet still found by "xxx"; the cut to MaxLength must reach both name
    // fields of the parsed player.
    server->AddPlayer(std::string(20000, 'x'));
    auto search = communicator->GetAsync<Found>("/api/v1/search/xxx", {});
    ASSERT_TRUE(WaitFor(*pump, search));
    auto found = search.GetResult();
    ASSERT_TRUE(found.has_value());
    ASSERT_EQ(found->Players.size(), 1u);
    EXPECT_EQ(found->Players[0].UserName.size(), PlayerName::MaxLength);
    EXPECT_EQ(found->Players[0].UniqueName.size(), PlayerName::MaxLength);
}

}  // namespace
}  // namespace carrom::testing
