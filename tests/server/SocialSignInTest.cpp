/*
 * Runs the Facebook login and logout against the test game server, with an emulated provider
 * holding one account. A test calls Make to build the services, then usually SignIn for the
 * anonymous account, sets up the reward or the server's copy, and calls Login or Logout. The
 * results arrive over later frames, so Until waits for a named change and Idle for the requests to
 * run dry before final counts are checked. The restart tests copy the data folder at a chosen
 * moment and later start again from that copy, which stands in for a killed game.
 */
#include <nlohmann/json.hpp>

#include "engine/render/Texture.h"
#include "server/auth/ProviderKeys.h"
#include "server/facebook/FacebookService.h"
#include "server/facebook/TextureStorage.h"
#include "tests/server/ServerTestKit.h"

namespace carrom::testing {
namespace {

using Json = nlohmann::ordered_json;

// An opaque board of 8-pixel squares. Column and row of the square are added and even sums are
// dark: pixel (0, 0) gives 0 and is (20, 90, 200), while pixel (8, 0) gives 1 and is (230, 90,
// 40). Blue therefore tells the squares apart, which the first login test uses on the imported
// picture.
std::shared_ptr<eng::Texture> Checker(int size) {
    std::vector<uint8_t> rgba(static_cast<size_t>(size * size * 4));
    for (int i = 0; i < size * size; ++i) {
        bool dark = ((i % size) / 8 + (i / size) / 8) % 2 == 0;
        rgba[i * 4 + 0] = dark ? 20 : 230;
        rgba[i * 4 + 1] = 90;
        rgba[i * 4 + 2] = dark ? 200 : 40;
        rgba[i * 4 + 3] = 255;
    }
    return eng::Texture::FromPixels(size, size, rgba);
}

class SocialSignInTest : public ServerTest {
protected:
    // The picture is served before a test builds anything, because the account added in Make
    // points at its address. The services wait for Make, as each test chooses its own upload
    // setting.
    void SetUp() override {
        ServerTest::SetUp();
        auto png = Checker(128)->EncodePng();
        server->ServePicture("asha.png", std::string(png.begin(), png.end()));
    }
    // Uploads on save on or off; the exchange after a login goes either way.
    void Make(bool uploads) {
        // Also runs a second time in one test, from StartFromTheKeptFolder, so the sdk, its
        // account and the service are all made anew here.
        Build(uploads, 0);
        sdk = std::make_shared<eng::EmulatedSocialSignIn>(run->engine);
        sdk->AddAccount({"fb-asha", "Asha", server->BaseUrl() + "/pictures/asha.png"});
        GlobalConfig data = config->Data();
        data.FacebookConfig.AvatarQuery = "/me/picture?type=large";
        data.FacebookConfig.NameQuery = "/me?fields=first_name";
        config->Data() = data;
        // Of the three callbacks only the first is filled, and it counts into chestResets. It
        // captures the fixture, so the service must not outlive it.
        FacebookService::Services services{
            sdk,  auth, config, userSave, dailyRewardSave, avatarSave, dataSync, {[this] { ++chestResets; }, {}, {}},
            skins};
        facebook = std::make_shared<FacebookService>(std::move(services));
        facebook->Initialize();
    }
    // The service goes before the sdk it was given, and both go before the base takes down the
    // rest.
    void TearDown() override {
        facebook.reset();
        sdk.reset();
        ServerTest::TearDown();
    }
    bool Until(const std::function<bool()>& done) { return WaitUntil(*pump, done); }
    // The first three frames let work already queued send its requests. After the count reaches
    // zero, three more frames give an answer the chance to start a follow-up. If one is then in
    // flight the result is false; there is no second wait.
    bool Idle() {
        auto& http = run->engine.Service<eng::HttpClient>();
        pump->Frames(3);
        return Until([&] { return http.InFlight() == 0; }) && (pump->Frames(3), http.InFlight() == 0);
    }
    // The server's copy of the first account: what another device left there.
    void ServerHoldsProgress(int coins) {
        // Starting from the device's own sync data gives the copy every field the exchange
        // carries; only the coins and the name are then changed. Call it after SignIn, when
        // account u1 exists, and before Login, whose exchange fetches it.
        Json state = Json::parse(serializer->Serialize(dataSync->CreateUserSyncData()));
        state["PlayerData"]["coinsAmount"] = coins;
        state["PlayerData"]["profile"]["name"] = "Asha";
        server->SetState("u1", state);
    }

    // Call after Make, and again after a restart, since Make works on the configuration too.
    void RewardTheFirstLogin(int coins) {
        config->Data().FacebookConfig.LoginReward = CurrencyData(CurrencyType::Coins, coins);
    }
    // Loads through a new save object, so the answer comes from the disk and not from what
    // userSave holds in memory.
    int StoredCoins() const {
        UserSaveFile stored;
        stored.Load();
        return stored.Balance(CurrencyType::Coins);
    }
    // The data folder as a kill would leave it at this moment.
    // Beside the test's folder, which is made after the fixture's members.
    fs::path Kept() const { return _dir.string() + "_kept"; }
    void KeepTheFolder() {
        const fs::path kept = Kept();
        // A copy left from before must go first: without an overwrite option, fs::copy fails on a
        // file that already exists.
        fs::remove_all(kept);
        fs::copy(_dir, kept, fs::copy_options::recursive);
    }
    // The next start after that kill: the kept folder back, the saves read from it, the services anew.
    void StartFromTheKeptFolder() {
        const fs::path kept = Kept();
        facebook.reset();
        // Files written after the copy was taken have no twin in it, and copying back would leave
        // them in place. They are removed here, so nothing from after the kill survives.
        for (const auto& entry : fs::recursive_directory_iterator(_dir))
            if (entry.is_regular_file() && !fs::exists(kept / fs::relative(entry.path(), _dir)))
                fs::remove(entry.path());
        // Overwriting is needed because most saves exist in both folders, and the later version
        // has to give way.
        fs::copy(kept, _dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::remove_all(kept);
        // These save objects live through the pretended kill, so their memory is replaced from the
        // restored files before Make builds services over them. The list's type is spelled out
        // because the pointers are of different classes and could not be deduced.
        for (UserFileBase* save : std::initializer_list<UserFileBase*>{
                 authSave.get(), userSave.get(), settingsSave.get(), battlePassSave.get(), chestsSave.get(),
                 missionsSave.get(), dailyRewardSave.get()})
            save->Load();
        Make(false);
    }

    std::shared_ptr<eng::EmulatedSocialSignIn> sdk;
    // Made once for the fixture and not in Make, so the same object serves before and after a
    // restart.
    std::shared_ptr<AvatarSaveFile> avatarSave = std::make_shared<AvatarSaveFile>();
    std::shared_ptr<SkinInfo> skins = std::make_shared<SkinInfo>();
    std::shared_ptr<FacebookService> facebook;
    int chestResets = 0;
};

TEST_F(SocialSignInTest, LoginBeforeTheGameAccountExistsOnlyStartsTheAnonymousSignIn) {
    Make(true);
    // There was no SignIn, so this login stops short of the provider's screen; only the anonymous
    // account follows.
    facebook->Login();
    EXPECT_EQ(sdk->LoginScreensShown(), 0u);
    EXPECT_TRUE(log.Contains("Initial anonymous authentication required for Facebook login"));
    ASSERT_TRUE(Until([&] { return auth->IsSignedIn(); }));
}

TEST_F(SocialSignInTest, AFirstLoginImportsTheProfileSignsInAndAppliesTheServersCopy) {
    Make(false);
    SignIn();
    // With uploads on save off, the 4321 coins stay on the server until the login's exchange
    // brings them down.
    ServerHoldsProgress(4321);
    int rewarded = 0, hidden = 0;
    facebook->Login([&] { ++rewarded; }, [&] { ++hidden; });
    ASSERT_TRUE(Until([&] { return userSave->Data().coinsAmount.Value() == 4321; }));
    ASSERT_TRUE(Until([&] { return avatarSave->AvatarExists(); }));
    // Waiting for quiet before counting means a callback run twice would show up as 2.
    ASSERT_TRUE(Idle());
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(userSave->Data().profile.name.Value(), "Asha");
    EXPECT_TRUE(auth->CurrentPlayerHasProvider(ProviderKeys::Facebook));
    EXPECT_EQ(auth->PlayerId(), "u1") << "the identity joins the anonymous account";
    EXPECT_FALSE(facebook->ShowLoginOffers());
    auto stored = avatarSave->Load();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Width(), 128);
    EXPECT_EQ(stored->GetPixel(0, 0).b, Checker(128)->GetPixel(0, 0).b);
}

// The exchange after the login answers with the copy another device left, balances and all: the reward
// is credited on top of it, and the file holds it with nothing still owed.
TEST_F(SocialSignInTest, TheLoginRewardIsCreditedOnTopOfTheServersCopy) {
    Make(false);
    RewardTheFirstLogin(500);
    SignIn();
    ServerHoldsProgress(4321);
    int rewarded = 0;
    facebook->Login([&] { ++rewarded; });
    // The link comes before the exchange, so Idle has to follow. A reward added before the copy
    // would be overwritten and leave 4321 instead of 4821.
    ASSERT_TRUE(Until([&] { return auth->CurrentPlayerHasProvider(ProviderKeys::Facebook); }));
    ASSERT_TRUE(Idle());
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(userSave->Balance(CurrencyType::Coins), 4321 + 500);
    EXPECT_EQ(StoredCoins(), 4321 + 500);
    EXPECT_FALSE(userSave->OwesLoginRewards());
}

// The game killed right after the reward's write, before the sign-in recorded the identity: the next
// login with that identity shows no second reward, and the balance takes the first one once.
TEST_F(SocialSignInTest, AGameKilledBetweenTheRewardAndTheLinkRewardsOnce) {
    Make(false);
    RewardTheFirstLogin(500);
    SignIn();
    int rewarded = 0;
    facebook->Login([&] {
        ++rewarded;
        // Taken inside the reward callback, when the reward is on disk but the identity is not yet
        // linked; the check after the restart confirms that.
        KeepTheFolder();
    });
    ASSERT_TRUE(Until([&] { return auth->CurrentPlayerHasProvider(ProviderKeys::Facebook); }));
    // The first run is played to its end, so no late answer writes into the folder once it has
    // been put back.
    ASSERT_TRUE(Idle());
    ASSERT_EQ(rewarded, 1);

    StartFromTheKeptFolder();
    RewardTheFirstLogin(500);
    SignIn();
    ASSERT_FALSE(auth->HasProviderIdentity("fb-asha")) << "killed before the link";
    EXPECT_EQ(userSave->Balance(CurrencyType::Coins), 0) << "still owed: the server's copy has yet to come";
    facebook->Login([&] { ++rewarded; });
    ASSERT_TRUE(Until([&] { return auth->CurrentPlayerHasProvider(ProviderKeys::Facebook); }));
    ASSERT_TRUE(Idle());
    // Both logins count into the same variable, so 1 means the second callback never ran.
    EXPECT_EQ(rewarded, 1) << "no second reward";
    EXPECT_EQ(userSave->Balance(CurrencyType::Coins), 500);
    EXPECT_EQ(StoredCoins(), 500);
}

// Killed after the link, before the server's copy came: no copy comes for a linked account any more,
// so the next start credits the reward, once.
TEST_F(SocialSignInTest, AGameKilledBetweenTheLinkAndTheServersCopyCreditsTheRewardAtTheNextStart) {
    Make(false);
    RewardTheFirstLogin(500);
    SignIn();
    facebook->Login([&] {});
    ASSERT_TRUE(Until([&] { return auth->CurrentPlayerHasProvider(ProviderKeys::Facebook); }));
    // Confirms the moment is right: linked, but still owing. Had the exchange already finished,
    // the kept folder would hold a paid reward and the test would prove nothing.
    ASSERT_TRUE(userSave->OwesLoginRewards()) << "the server's copy has not come yet";
    KeepTheFolder();
    ASSERT_TRUE(Idle());

    StartFromTheKeptFolder();
    // No login and no frames come between, so the credit is made while Make starts the service.
    EXPECT_EQ(userSave->Balance(CurrencyType::Coins), 500);
    EXPECT_EQ(StoredCoins(), 500);
    EXPECT_FALSE(userSave->OwesLoginRewards());
}

TEST_F(SocialSignInTest, LogoutStartsAFreshAnonymousAccountWithoutUploadingTheWipedStateToTheOldOne) {
    Make(true);
    SignIn();
    userSave->Data().coinsAmount.SetValue(4321);
    facebook->Login();
    ASSERT_TRUE(
        Until([&] { return avatarSave->AvatarExists() && auth->CurrentPlayerHasProvider(ProviderKeys::Facebook); }));
    ASSERT_TRUE(Idle());
    // Kept as a copy, because the header changes with the account. Each upload after the logout is
    // compared with it.
    std::string socialBearer = *FindHeader(auth->Headers(), "Authorization");
    size_t syncsBefore = server->Requests(GameServer::SyncPath).size();
    ASSERT_GT(syncsBefore, 0u);
    // A snapshot to compare with after the logout, when the old account must be unchanged.
    auto socialCopy = server->FindAccount("u1")->state;
    ASSERT_TRUE(socialCopy.has_value());
    EXPECT_EQ((*socialCopy)["PlayerData"]["coinsAmount"], 4321);

    run->clock->Advance(eng::TimeSpan::FromMinutes(1));
    // The imported picture is an avatar of the catalogue until the logout.
    EXPECT_NE(skins->GetSpriteModel(skins->Avatars(), FacebookService::IdentityAvatar), nullptr);
    facebook->Logout();
    // These checks follow with no frame between, so the wipe must be finished when Logout returns.
    // The new account u2 comes later and is waited for.
    EXPECT_EQ(skins->GetSpriteModel(skins->Avatars(), FacebookService::IdentityAvatar), nullptr);
    EXPECT_TRUE(userSave->Data().completeTutorial);
    EXPECT_EQ(userSave->Data().coinsAmount.Value(), 0);
    EXPECT_FALSE(avatarSave->AvatarExists());
    EXPECT_EQ(chestResets, 1);
    ASSERT_TRUE(Until([&] { return auth->PlayerId() == "u2"; }));
    ASSERT_TRUE(Idle());
    auto syncs = server->Requests(GameServer::SyncPath);
    ASSERT_GT(syncs.size(), syncsBefore) << "the fresh state goes up once the new account stands";
    // Requests are kept in order, so those from index syncsBefore on were sent after the logout:
    // with 3 before, the check begins at the fourth.
    for (size_t i = syncsBefore; i < syncs.size(); ++i)
        EXPECT_NE(syncs[i].headers["Authorization"], socialBearer) << "upload " << i << " went to the social account";
    EXPECT_EQ(server->LastSchemaError(), "");
    // An empty id shows that the logout forgot u1. After the second login below, the same field
    // carries "u1" again.
    EXPECT_EQ(Json::parse(server->Requests("/api/v1/auth").back().body)["UserId"], "");
    EXPECT_EQ(server->FindAccount("u1")->state, socialCopy) << "the social account keeps its progress";
    EXPECT_EQ((*server->FindAccount("u2")->state)["PlayerData"]["coinsAmount"], 0);
    EXPECT_TRUE(facebook->ShowLoginOffers());

    // The identity is still known to its old profile: logging in again switches back to it.
    int rewarded = 0;
    facebook->Login([&] { ++rewarded; });
    ASSERT_TRUE(Until([&] { return auth->PlayerId() == "u1"; }));
    ASSERT_TRUE(Idle());
    EXPECT_EQ(rewarded, 0) << "no reward and no import for a known identity";
    EXPECT_FALSE(avatarSave->AvatarExists());
    EXPECT_EQ(Json::parse(server->Requests("/api/v1/auth").back().body)["UserId"], "u1");
}

TEST_F(SocialSignInTest, ACancelledLoginChangesNothing) {
    Make(true);
    SignIn();
    sdk->CancelNextLogin();
    int hidden = 0;
    facebook->Login({}, [&] { ++hidden; });
    // A cancelled login runs neither callback here, so the log line is the sign to wait for. The
    // single auth request counted below is the one from SignIn.
    ASSERT_TRUE(Until([&] { return log.Contains("User cancelled login"); }));
    ASSERT_TRUE(Idle());
    EXPECT_EQ(hidden, 0);
    EXPECT_TRUE(facebook->ShowLoginOffers());
    EXPECT_EQ(server->Requests("/api/v1/auth").size(), 1u);
}

TEST_F(SocialSignInTest, AnAvatarFileThatIsNotAPictureCountsAsNoneAndGoes) {
    Make(true);
    // Written straight to the path the avatar save uses. AvatarExists goes by the file's presence,
    // so it says yes until Load fails to decode the bytes and removes them.
    testing::WriteFile(TextureStorage::BuildPath(avatarSave->FileName()), "not a picture");
    ASSERT_TRUE(avatarSave->AvatarExists());
    EXPECT_EQ(avatarSave->Load(), nullptr);
    EXPECT_FALSE(avatarSave->AvatarExists());
}

}  // namespace
}  // namespace carrom::testing
