#include "tests/social/FriendsKit.h"

namespace carrom::testing {
namespace {

using Fault = GameServer::Fault;

// The game server fails while the friends screen is open: the pulls fail, the friends list says there
// is no connection, and the friend and the gift waiting in the inbox stay as the last pull left them, on
// screen and in the save, until the server answers again.
TEST(FriendsScreen, AFailedPullKeepsTheListsUntilTheServerAnswersAgain) {
    FriendsRun run;
    run.SignIn();
    const std::string asha = run.server.AddPlayer("Asha");
    run.server.AcceptFriendship(asha, run.me);
    run.server.SendGift(asha, run.me);
    run.Open();
    ASSERT_TRUE(run.Until([&] { return run.Row("ChallengeTab", "Asha") && run.friends->InboxGifts() == 50; }));
    ASSERT_TRUE(run.friends->IsFriendsRetrieved());

    const size_t pulls = run.server.Requests("/api/v1/friends").size();
    run.server.Inject("/api/v1/friends", Fault::ServerError, 3);
    ASSERT_TRUE(run.Until([&] { return run.server.Requests("/api/v1/friends").size() >= pulls + 2; }));
    run.screen.driver.Frames(2);
    EXPECT_FALSE(run.friends->IsFriendsRetrieved());
    EXPECT_TRUE(run.Shown("ChallengeTabPage/ConnectionMessage"));
    EXPECT_EQ(run.friends->GetFriends("").size(), 1u) << "the friend is kept";
    EXPECT_EQ(run.friends->InboxGifts(), 50);
    run.Tap(run.screen.driver.Get("InboxTab"));
    ASSERT_TRUE(run.Until([&] { return run.ShownRows("InboxTab") == 1; })) << "the gift can still be collected";

    UserSaveFile reread(UserData{}, run.screen.save->FileName());
    reread.Load();
    EXPECT_EQ(reread.Data().friends.size(), 1u) << "the save keeps them too";
    EXPECT_EQ(reread.Data().inbox.size(), 1u);

    // The last of the three failures passes, and the next pull is answered.
    run.Tap(run.screen.driver.Get("ChallengeTab"));
    ASSERT_TRUE(run.Until([&] { return run.Row("ChallengeTab", "Asha") != nullptr; }));
    EXPECT_FALSE(run.Shown("ChallengeTabPage/ConnectionMessage"));
}

}  // namespace
}  // namespace carrom::testing
