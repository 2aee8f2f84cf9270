/*
 * Plays the social screens of the whole game: the leaderboards, profiles, player search, login and
 * Friends tab. SocialGame starts a local game server, points a copy of the assets at it, installs
 * the game and loads the main menu; the tests then tap objects by path and read back texts, pixels
 * and the server's request log. Board data is built as JSON by Player, Board and Boards and handed
 * to the server before the screen asks for it. Answers arrive over sockets, so steps that depend
 * on them wait in RealUntil. Several flows are functions run both headless and in a window.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/net/HttpClient.h"
#include "engine/sdk/SocialSignIn.h"
#include "engine/sdk/desktop/DesktopOpener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "foundation/game/ChestsSaveFile.h"
#include "foundation/game/CurrencyType.h"
#include "foundation/game/UserSaveFile.h"
#include "foundation/root/GameProject.h"
#include "match/flow/SessionDataController.h"
#include "menus/heavy/HeavyFeatureLoader.h"
#include "menus/popups/GamePopups.h"
#include "menus/road/MainMenu.h"
#include "menus/road/RoadScenes.h"
#include "menus/road/VersusScenes.h"
#include "season/leagues/LeagueConfig.h"
#include "season/missions/MissionsSaveFile.h"
#include "server/auth/IAuthenticationService.h"
#include "server/auth/ProviderKeys.h"
#include "server/facebook/FacebookPopup.h"
#include "social/leaderboard/LeaderBoard.h"
#include "social/leaderboard/WeekCompetition.h"
#include "social/profile/ProfilePopup.h"
#include "social/search/FriendsSearch.h"
#include "social/share/ShareService.h"
#include "social/sprites/SpriteCash.h"
#include "tests/menus/MenuTestKit.h"
#include "tests/social/FriendRows.h"
#include "tests/social/RecordingOpener.h"
#include "tests/support/GameServer.h"
#include "tests/support/XvfbDisplay.h"

namespace carrom::testing {
namespace {

using Json = nlohmann::ordered_json;

// Several expected texts come from these numbers. The level is 3 + place % 9, so the player in
// place 1 is level 4, and 20 wins in 30 games give the 66.67 % on the profile. Change them
// together with the profile checks.
Json Player(int place, const std::string& name, int winnings, const std::string& country = "IN") {
    return {{"UserId", "u" + std::to_string(place)},
            {"UniqueName", name + "#" + std::to_string(place)},
            {"UserName", name},
            {"Level", 3 + place % 9},
            {"XpAmount", 160},
            {"Avatar", {{"Id", "MaleAvatar 1"}, {"Url", ""}, {"FrameId", "FrameGold"}}},
            {"StrikerId", "StrikerOak"},
            {"PucksId", "PuckJade"},
            {"PowerId", "Power1"},
            {"TotalGamesCount", 30},
            {"GameWonCount", 20},
            {"CurrentWinStreak", 2},
            {"BestWinStreak", 6},
            {"WorldRankRecord", "#120"},
            {"CountryRankRecord", "#7"},
            {"Place", place},
            {"CountryCode", country},
            {"League", {{"Name", "Pro"}}},
            {"GoldWeeklyWinnings", winnings},
            {"PlayerState", 0}};
}

// Builds one board with the places 1 to `rows` in order and the player's own row at `playerPlace`.
// The winnings do not follow the places: in a board of 40 with the player 20th, the player has
// 4980 and the next row 8790. The place is what orders the rows. CurrentUser repeats the player's
// row, because the pinned row needs it even when the list is scrolled away from it.
Json Board(int rows, int playerPlace) {
    Json leaders = Json::array();
    for (int place = 1; place <= rows; ++place)
        leaders.push_back(place == playerPlace ? Player(place, "Me", 5000 - place)
                                               : Player(place, "Player " + std::to_string(place), 9000 - place * 10));
    // Reward type 1 is written with sprite 0 and type 2 with sprite 1, so the third band reads "4
    // - 10" and "900 <sprite=1>". The same bands serve this week and the last one.
    Json bands = Json::array({{{"StartLevel", 1}, {"EndLevel", 1}, {"RewardAmount", 50}, {"RewardType", 1}},
                              {{"StartLevel", 2}, {"EndLevel", 3}, {"RewardAmount", 20}, {"RewardType", 1}},
                              {{"StartLevel", 4}, {"EndLevel", 10}, {"RewardAmount", 900}, {"RewardType", 2}}});
    // Last week's player is fixed at place 5 with 700 winnings, whatever `playerPlace` says, which
    // lets a check tell last week's record from this week's. The leaders are the same list in both
    // weeks.
    return {{"CurrentUser", Player(playerPlace, "Me", 5000 - playerPlace)},
            {"LastWeekResult", {{"CurrentUser", Player(5, "Me", 700)}, {"RewardsInfos", bands}, {"Leaders", leaders}}},
            {"RewardsInfos", bands},
            {"Leaders", leaders}};
}

// The board sizes are chosen for the list: 40 rows are more than its 15 pooled rows and must
// recycle, 3 rows are too few to scroll, and 6 already scroll. The player stands 20th in the
// world, which is below the first 15 rows. Only the leagues board carries the Info block that the
// leagues overview shows.
Json Boards() {
    Json leagues = Board(6, 2);
    leagues["Info"] = {
        {"Infos",
         Json::array(
             {{{"Name", "Rookie"}, {"StartLevel", 1}, {"EndLevel", 4}, {"RewardAmount", 100}, {"RewardType", 2}},
              {{"Name", "Amateur"}, {"StartLevel", 5}, {"EndLevel", 9}, {"RewardAmount", 300}, {"RewardType", 2}},
              {{"Name", "Pro"}, {"StartLevel", 10}, {"EndLevel", 19}, {"RewardAmount", 20}, {"RewardType", 1}},
              {{"Name", "Master"}, {"StartLevel", 20}, {"EndLevel", 20}, {"RewardAmount", 50}, {"RewardType", 1}}})}};
    return {{"EndsIn", "2.05:07:30"},
            {"Leagues", leagues},
            {"Friends", Board(3, 1)},
            {"Country", Board(10, 3)},
            {"World", Board(40, 20)}};
}

using ConfigEdits = std::vector<std::pair<std::string, std::string>>;

// The shipped assets with the server features on, against the test's own game server.
fs::path ServerAssets(const fs::path& folder, const std::string& baseUrl, const ConfigEdits& more = {}) {
    // These are replacements of literal text in the configuration, so the left side has to match
    // it to the character, spaces and comma included. The caller's edits are added after the two
    // that turn the server on.
    ConfigEdits edits{{"\"ServerIsEnabled\": false,", "\"ServerIsEnabled\": true,"},
                      {"\"BaseUrl\": \"\",", "\"BaseUrl\": \"" + baseUrl + "\","}};
    edits.insert(edits.end(), more.begin(), more.end());
    return AssetsWithGlobalConfig(folder, edits);
}

// The whole game on its main menu, signed in on a game server of the test's own.
struct SocialGame {
    // `serverOn` false: the shipped configuration, which plays without the game server.
    // `failedTokenRequests`: that many token requests fail first, and the game starts without its account.
    explicit SocialGame(eng::Backend backend = eng::Backend::Headless, bool serverOn = true,
                        const ConfigEdits& edits = {}, int failedTokenRequests = 0)
        : started(StartServer(server, failedTokenRequests)),
          assets(serverOn ? ServerAssets(folder.path, server.BaseUrl(), edits)
                          : AssetsWithGlobalConfig(folder.path, edits)),
          engine(MenuScreen::Options(folder.path / "data", backend)),
          driver(engine) {
        // The boards are in place before the game is installed, so a request made at any later
        // point finds them. A test that wants other boards replaces them before the tap that asks.
        server.SetLeaderboard(Boards());
        engine.Service<eng::AssetCatalog>().SetRoot(assets);
        GameProject::Install(engine, assets / "config");
        auto& context = engine.Service<eng::ProjectContext>();
        // The project context has to run before its container is fetched, and the scenes have to
        // be registered before the main menu can be loaded by name. The few frames after that let
        // the menu come up.
        context.Run();
        container = &context.GetContainer();
        RegisterRoadScenes(engine);
        engine.Scenes().LoadSceneImmediate(MainMenuScene::Name);
        driver.Frames(3);
        auth = container->Get<IAuthenticationService>();
        // The sign-in is waited for only where it can succeed: not with the server features off,
        // and not when token requests are meant to fail. It throws because a constructor cannot
        // use the ASSERT macros, and the tests would be pointless without an account.
        if (serverOn && failedTokenRequests == 0 && !RealUntil([this] { return auth->IsSignedIn(); }))
            throw std::runtime_error("no anonymous sign-in");
    }
    ~SocialGame() { server.Stop(); }

    static bool StartServer(GameServer& s, int failedTokenRequests) {
        s.Start();
        // The fault is set while the server is started but before the engine exists, so the game's
        // very first token request already meets it.
        if (failedTokenRequests > 0) s.Inject("/api/v1/auth", GameServer::Fault::ServerError, failedTokenRequests);
        return true;
    }
    // Frames on a clock of their own; answers come over real sockets, so each frame also lets a little
    // wall-clock time pass.
    bool RealUntil(const std::function<bool()>& done, int limitMs = 20000, int sleepMs = 1) {
        // The limit is on the wall clock, not the game's clock, since the server's answers take
        // real time. The game still advances by one driver frame per turn, so a long wait also
        // moves the game forward by many frames.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            driver.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
        }
        // The condition is asked once more after the loop, so a change made by the last frame
        // before the deadline still counts. Callers also use a condition that is never true as a
        // plain wait of `limitMs`.
        return done();
    }
    // An object that does not exist counts as not shown. A test that must tell a missing object
    // from a hidden one has to use Find itself, as the one for FriendsWeekButton does.
    bool Shown(const std::string& path) {
        auto* object = driver.Find(path);
        return object && object->ActiveInHierarchy();
    }
    bool CanvasShown(const std::string& path) {
        auto* object = driver.Find(path);
        auto* canvas = object ? object->GetComponent<eng::Canvas>() : nullptr;
        // The canvas must be enabled as well as its object active. Shown asks only about the
        // object, so screens that are opened and closed as a canvas are checked with this one.
        return canvas && canvas->Enabled() && object->ActiveInHierarchy();
    }
    LeaderBoard* Board() {
        auto* loader = HeavyFeatureLoader::Instance();
        if (!loader) return nullptr;
        for (const auto& feature : loader->Features())
            if (auto* board = dynamic_cast<LeaderBoard*>(feature.Get())) return board;
        return nullptr;
    }
    std::string TextOf(const std::string& path) { return driver.Get<eng::Text>(path).GetText(); }
    // Sends text the way a keyboard does, through SDL's event queue, so it goes to whatever has
    // the input focus. Tap the field first. The event's buffer is of fixed size and snprintf cuts
    // what does not fit, so keep the text short; the two frames let the game take the event from
    // the queue.
    void Type(const std::string& text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::snprintf(event.text.text, sizeof(event.text.text), "%s", text.c_str());
        SDL_PushEvent(&event);
        driver.Frames(2);
    }

    // The order of these members is part of how the game starts and ends. They are built from top
    // to bottom and destroyed from bottom to top, so the driver goes before the engine it drives,
    // and the engine before the server and the data folder it uses.
    TestDataFolder folder;
    GameServer server;
    bool started;
    fs::path assets;
    eng::Engine engine;
    UiDriver driver;
    eng::Container* container = nullptr;
    std::shared_ptr<IAuthenticationService> auth;
};

ScrollView& WorldList(SocialGame& game) {
    return game.driver.Get<ScrollView>("Leaderboards/Pages/WorldTab/List");
}

// Through last week's result in the country, whose button leads to the boards.
void OpenTheBoards(SocialGame& game, const std::string& prefix = "") {
    game.driver.Tap("LeaderboardsButton");
    // Tapping the button asks the server, so the popup appears after a real wait. The half second
    // after it runs on the game's clock and gives the popup time to finish opening before it is
    // read and tapped.
    ASSERT_TRUE(game.RealUntil([&] { return game.Shown("CountryWeekPopup"); }));
    game.driver.Seconds(0.5);
    // The 700 is the player's record in LastWeekResult. This week's winnings in the country would
    // be 4997, so the text shows which of the two records was read.
    EXPECT_EQ(game.TextOf("CountryWeekPopup/Panel/Winnings"), "Weekly Winnings: 700");
    EXPECT_EQ(game.TextOf("CountryWeekPopup/Panel/RewardAmount"), "50");
    EXPECT_TRUE(game.Shown("CountryWeekPopup/Panel/GemIcon"));
    EXPECT_FALSE(game.Shown("CountryWeekPopup/Panel/CoinIcon"));
    EXPECT_FALSE(game.Shown("CountryWeekPopup/Panel/GoldMedal"));
    // Without a prefix no picture is taken. The second opening within one test relies on this.
    if (!prefix.empty()) game.driver.Screenshot(prefix + "country_week");
    game.driver.Tap("CountryWeekPopup/Panel/Leaderboards");
    // The popup's button starts another wait for the server. Once the boards' canvas is on, both
    // the popup and the loading screen must be gone, or they would lie over the boards and take
    // the taps that follow.
    ASSERT_TRUE(game.RealUntil([&] { return game.CanvasShown("Leaderboards"); }));
    EXPECT_FALSE(game.Shown("CountryWeekPopup"));
    EXPECT_FALSE(game.Shown("LoadingScreen"));
}

// The friends board's week from its button on the home page: the player and the friend passed.
void ShowTheFriendsWeek(SocialGame& game, const std::string& prefix) {
    game.driver.Tap("FriendsWeekButton");
    ASSERT_TRUE(game.RealUntil([&] { return game.Shown("WeeklyCompetitionPopup"); }, 3000));
    game.driver.Seconds(0.5);
    EXPECT_EQ(game.TextOf("WeeklyCompetitionPopup/Panel/Info"), "You passed Meera on the Friends leaderboard!");
    EXPECT_EQ(game.TextOf("WeeklyCompetitionPopup/Panel/Player/Name"), "You");
    EXPECT_TRUE(game.Shown("WeeklyCompetitionPopup/Panel/Player/Player"));
    EXPECT_TRUE(game.Shown("WeeklyCompetitionPopup/Panel/Player/SilverMedal"));
    EXPECT_EQ(game.TextOf("WeeklyCompetitionPopup/Panel/Opponent/Name"), "Meera");
    EXPECT_TRUE(game.Shown("WeeklyCompetitionPopup/Panel/Opponent/BronzeMedal"));
    EXPECT_FALSE(game.Shown("WeeklyCompetitionPopup/Panel/Opponent/Player"));
    auto shot = game.driver.Screenshot(prefix + "friends_week");
    {
        Picture picture(shot);
        // Turns the place of a popup element on the screen into a pixel rectangle of the picture,
        // so the checks below follow the layout and hold no fixed coordinates.
        auto rectOf = [&](const std::string& path) {
            return PixelRect::Of(game.driver.ScreenRectOf(*game.driver.Find("WeeklyCompetitionPopup/Panel/" + path)));
        };
        // Texts are checked in the picture as well as by their strings: a text can hold the right
        // words and still not be drawn. Over 50 pixels that differ from the background colour are
        // taken as proof of letters.
        EXPECT_GT(picture.CountDifferent(rectOf("Info"), Ivory), 50) << "the message is drawn on the popup";
        // Under the rank, a row shows its background: green for the player's own row only.
        EXPECT_TRUE(picture.Contains(rectOf("Player/Rank"), Rgb::Hex(0x3fae5a), 24, 200)) << "the player's row";
        EXPECT_FALSE(picture.Contains(rectOf("Opponent/Rank"), Rgb::Hex(0x3fae5a), 24, 200)) << "the friend's row";
        EXPECT_GT(picture.CountDifferent(rectOf("Opponent/Name"), Rgb::Hex(0x2f4a73)), 50) << "the friend's name";
    }
    game.driver.Tap("WeeklyCompetitionPopup/Panel/OK");
    game.driver.Seconds(0.5);
    EXPECT_FALSE(game.Shown("WeeklyCompetitionPopup"));
}

void PlayTheBoards(SocialGame& game, const std::string& prefix) {
    ShowTheFriendsWeek(game, prefix);
    OpenTheBoards(game, prefix + "start_");
    // Filled, with the second tab showing.
    EXPECT_TRUE(game.Shown("Leaderboards/Pages/WorldTab"));
    EXPECT_FALSE(game.Shown("Leaderboards/Pages/FriendsTab"));
    // The server sent 2.05:07:30, which is 2 days, 5 hours, 7 minutes and 30 seconds. The seconds
    // are left out of the text.
    EXPECT_EQ(game.TextOf("Leaderboards/Pages/WorldTab/Info/Timer"), "Ends in: 2d 5h 7m");
    // The bands are numbered from 0, so Place2 is the third one, for the places 4 to 10.
    EXPECT_EQ(game.TextOf("Leaderboards/Pages/WorldTab/Info/Place2"), "4 - 10");
    EXPECT_EQ(game.TextOf("Leaderboards/Pages/WorldTab/Info/LeagueName"), "Pro league");
    ScrollView& list = WorldList(game);
    auto rows = list.DisplayOrder();
    // A board of 40 is shown by 15 row objects that are reused while scrolling. DisplayOrder gives
    // them from top to bottom, which is the order the checks on places depend on.
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[0]->CurrentPlayer().UserName, "Player 1");
    EXPECT_TRUE(rows[0]->View()->GetParts().goldMedal->ActiveSelf());
    // Index 3 is the player in place 4, the first one past the medals.
    EXPECT_FALSE(rows[3]->View()->GetParts().goldMedal->ActiveSelf());
    // The player stands 20th, out of view: pinned at the bottom.
    EXPECT_TRUE(list.PlayerBottomElement()->IsShown());
    EXPECT_FALSE(list.PlayerTopElement()->IsShown());
    auto shot = game.driver.Screenshot(prefix + "leaderboards_world");
    {
        Picture picture(shot);
        auto pin = game.driver.ScreenRectOf(list.PlayerBottomElement()->GetObject());
        EXPECT_TRUE(picture.Contains(PixelRect::Of(pin), Rgb::Hex(0x3fae5a), 24, 200)) << "the pinned row is green";
        auto name = game.driver.ScreenRectOf(*game.driver.Find("Leaderboards/Pages/WorldTab/List/Content/Row0/Name"));
        EXPECT_GT(picture.CountDifferent(PixelRect::Of(name), Rgb::Hex(0x2f4a73)), 50) << "the first name is drawn";
    }

    // Scrolled all the way down: the last player is reached by recycling, the player pinned on top.
    auto at = game.driver.ScreenPointOf(list.GetObject());
    // Stops when the last row shows place 40. The limit of 14 drags ends the loop if the list gets
    // stuck, and the check after it then fails instead of the test hanging.
    for (int i = 0; i < 14 && list.DisplayOrder().back()->Place() < 40; ++i) {
        game.driver.Drag({at.x, at.y + 250}, {at.x, at.y - 250}, 10, 30);
        // A reused row has to take over the new player's data together with the new place. If just
        // one of them changed, the row would show somebody else's name at that place.
        for (auto* row : list.DisplayOrder()) EXPECT_EQ(row->CurrentPlayer().Place, row->Place());
        auto order = list.DisplayOrder();
        // The rows must stay a run of neighbouring places after each drag, such as 12, 13, 14. A
        // gap or a repeat would mean that a row was moved to the wrong end.
        for (size_t r = 1; r < order.size(); ++r) ASSERT_EQ(order[r]->Place(), order[r - 1]->Place() + 1);
    }
    // A drag can leave the list moving, so it gets 60 frames to come to rest before the final
    // places are read.
    game.driver.Frames(60);
    EXPECT_EQ(list.DisplayOrder().back()->Place(), 40);
    EXPECT_EQ(list.DisplayOrder().back()->CurrentPlayer().UserName, "Player 40");
    EXPECT_EQ(list.DisplayOrder().size(), 15u);
    // With 15 rows ending at place 40, the first one is place 26. The player in place 20 is now
    // above the rows, so the pin has changed from the bottom to the top.
    EXPECT_TRUE(list.PlayerTopElement()->IsShown());
    EXPECT_FALSE(list.PlayerBottomElement()->IsShown());
    game.driver.Screenshot(prefix + "leaderboards_scrolled");

    // Back up to the top: the rows are refilled from the front and the pins go.
    for (int i = 0; i < 14 && list.DisplayOrder().front()->Place() > 1; ++i)
        game.driver.Drag({at.x, at.y - 250}, {at.x, at.y + 250}, 10, 30);
    game.driver.Frames(60);
    // Place 1 in front shows that recycling works in the other direction too, with rows taken from
    // the end and filled for earlier places.
    EXPECT_EQ(list.DisplayOrder().front()->Place(), 1);

    // The other boards.
    game.driver.Tap("Leaderboards/TabBar/CountryButton");
    EXPECT_TRUE(game.Shown("Leaderboards/Pages/CountryTab"));
    EXPECT_FALSE(game.Shown("Leaderboards/Pages/WorldTab"));
    game.driver.Tap("Leaderboards/TabBar/FriendsButton");
    auto& friends = game.driver.Get<ScrollView>("Leaderboards/Pages/FriendsTab/List");
    // A board with fewer players than the pool has rows shows just its own 3; the spare rows must
    // not appear in the display order.
    EXPECT_EQ(friends.DisplayOrder().size(), 3u);
    // The content is as tall as the board (never less than half a row short of the view); short boards
    // do not scroll.
    EXPECT_FLOAT_EQ(friends.Content()->SizeDelta().y, -94);
    EXPECT_FALSE(friends.ScrollRect()->Vertical());
    EXPECT_FLOAT_EQ(list.Content()->SizeDelta().y, 188 * 33);
    EXPECT_TRUE(list.ScrollRect()->Vertical());
    game.driver.Tap("Leaderboards/TabBar/LeagueButton");
    auto& league = game.driver.Get<ScrollView>("Leaderboards/Pages/LeagueTab/List");
    EXPECT_EQ(league.DisplayOrder().size(), 6u);
    EXPECT_TRUE(league.ScrollRect()->Vertical()) << "six rows scroll";
    game.driver.Screenshot(prefix + "leaderboards_league");

    // Last week's league results and the leagues overview, each from its button.
    game.driver.Tap("Leaderboards/Pages/LeagueTab/Info/ResultButton");
    game.driver.Seconds(0.5);
    // This is fatal because the texts below are read from inside the popup, and they would say
    // nothing if it had not opened.
    ASSERT_TRUE(game.Shown("LeagueResults"));
    EXPECT_EQ(game.TextOf("LeagueResults/Panel/Header"), "Pro league");
    // The top rows are numbered from 0, so Top2 is place 3. The player is place 2 in this list,
    // yet the player's own line reads 5, since it comes from last week's separate record.
    EXPECT_EQ(game.TextOf("LeagueResults/Panel/Top2/Name"), "Player 3");
    EXPECT_EQ(game.TextOf("LeagueResults/Panel/Player/Place"), "5");
    EXPECT_EQ(game.TextOf("LeagueResults/Panel/Value2"), "900 <sprite=1>");
    game.driver.Screenshot(prefix + "last_week");
    game.driver.Tap("LeagueResults/Panel/Close");
    game.driver.Seconds(0.5);
    game.driver.Tap("Leaderboards/Pages/LeagueTab/Info/InfoButton");
    game.driver.Seconds(0.5);
    ASSERT_TRUE(game.Shown("LeaderboardInfoPopup"));
    EXPECT_EQ(game.TextOf("LeaderboardInfoPopup/Panel/League0/Name"), "Rookie");
    // A league that starts and ends at the same level shows one number: 20 to 20 reads "Level:
    // 20". League3 is the fourth entry of the Info block, as the numbering starts at 0.
    EXPECT_EQ(game.TextOf("LeaderboardInfoPopup/Panel/League3/Places"), "Level: 20");
    EXPECT_EQ(game.TextOf("LeaderboardInfoPopup/Panel/League2/Value"), "20 <sprite=0>");
    game.driver.Screenshot(prefix + "leagues_info");
    game.driver.Tap("LeaderboardInfoPopup/Panel/Close");
    game.driver.Seconds(0.5);
    EXPECT_FALSE(game.Shown("LeaderboardInfoPopup"));
    EXPECT_FALSE(game.Shown("LeagueResults"));

    // A row's avatar opens that player's profile.
    game.driver.Tap("Leaderboards/Pages/LeagueTab/List/Content/Row0/Frame");
    ASSERT_TRUE(game.RealUntil([&] { return game.Shown("ProfilePopup"); }, 3000));
    EXPECT_EQ(game.driver.Get<eng::Text>("ProfilePopup/Panel/Name").GetText(), "Player 1");
    EXPECT_EQ(game.driver.Get<eng::Text>("ProfilePopup/Panel/Win rate").GetText(), "66.67 %");
    EXPECT_TRUE(game.Shown("ProfilePopup/Panel/AddFriend"));
    // Oak at its first level (force 60, aim 55, time 15) with the shown player's Power1 (+10 force), in
    // segments of 5, 5 and 1; this device has no power equipped, so the green segments are the player's.
    const std::string lines = "ProfilePopup/Panel/StrikerProperties/Properties/";
    // The two numbers that differ here are the white and the green segments. Force 60 in steps of
    // 5 gives 12 white ones, and the bonus of 10 gives 2 green ones. Aim 55 gives 11, and time 15
    // in steps of 1 gives 15, neither with a bonus.
    EXPECT_EQ(Segments(game.driver.Get(lines + "ForceLine")), Line(12, 2, 0));
    EXPECT_EQ(Segments(game.driver.Get(lines + "AimLine")), Line(11, 0, 0));
    EXPECT_EQ(Segments(game.driver.Get(lines + "TimeLine")), Line(15, 0, 0));
    EXPECT_EQ(game.TextOf("ProfilePopup/Panel/Level"), "4");
    // 160 experience lies between the steps at 120 and 220.
    EXPECT_EQ(game.TextOf("ProfilePopup/Panel/LevelXp"), "40 / 100 XP");
    auto& levelBar = game.driver.Get<eng::Slider>("ProfilePopup/Panel/LevelBar");
    // The bar counts within the level and not from zero: 160 - 120 = 40 done, out of 220 - 120 =
    // 100.
    EXPECT_FLOAT_EQ(levelBar.Value(), 40);
    EXPECT_FLOAT_EQ(levelBar.MaxValue(), 100);
    game.driver.Seconds(0.5);
    auto profile = game.driver.Screenshot(prefix + "profile_popup");
    {
        Picture picture(profile);
        auto name = game.driver.ScreenRectOf(*game.driver.Find("ProfilePopup/Panel/Name"));
        EXPECT_GT(picture.CountDifferent(PixelRect::Of(name), Ivory), 50) << "the name is drawn on the popup";
        auto panel = game.driver.ScreenRectOf(*game.driver.Find("ProfilePopup/Panel"));
        auto force = game.driver.ScreenRectOf(game.driver.Get(lines + "ForceLine"));
        // All four edges of the line are compared with the panel. The object tree alone would not
        // show a line that sticks out of the popup.
        EXPECT_TRUE(force.x >= panel.x && force.x + force.width <= panel.x + panel.width && force.y >= panel.y &&
                    force.y + force.height <= panel.y + panel.height)
            << "the force line lies inside the popup";
        EXPECT_GT(picture.Count(PixelRect::Of(force), Rgb::Hex(0xffffff), 16), 100) << "its white level segments";
        EXPECT_GT(picture.Count(PixelRect::Of(force), Rgb::Hex(0x00ff66), 40), 20) << "its green bonus segments";
        auto fill = game.driver.ScreenRectOf(game.driver.Get("ProfilePopup/Panel/LevelBar/Fill"));
        auto bar = game.driver.ScreenRectOf(game.driver.Get("ProfilePopup/Panel/LevelBar"));
        EXPECT_GT(fill.width, 0);
        // At 40 of 100 the fill must be visible and still narrower than the bar. An empty or a
        // full bar would mean that the value did not reach the picture.
        EXPECT_LT(fill.width, bar.width) << "the fill stands for the experience within the level";
    }
    game.driver.Tap("ProfilePopup/Panel/Close");
    game.driver.Seconds(0.5);

    // Leaving empties the lists; the next opening asks again and fills from the new answer alone.
    game.driver.Tap("Leaderboards/Back");
    game.driver.Seconds(0.5);
    EXPECT_FALSE(game.CanvasShown("Leaderboards"));
    // Goes through the pool itself and not DisplayOrder, so a row that was left showing outside
    // the display order would be found too.
    for (const auto& row : list.LeaderboardElements()) EXPECT_FALSE(row->IsShown());
    Json boards = Boards();
    // The new world board is shorter than the pool, so rows left over from the first filling would
    // show up. The server gets it before the boards are opened again.
    boards["World"] = Board(8, 2);
    game.server.SetLeaderboard(boards);
    OpenTheBoards(game);
    EXPECT_TRUE(game.Shown("Leaderboards/Pages/WorldTab")) << "the second tab again, not the one left open";
    ASSERT_EQ(list.DisplayOrder().size(), 8u);
    // The player is now in place 2, which is index 1. In the first answer that row was "Player 2",
    // so the name proves that the new data was used.
    EXPECT_EQ(list.DisplayOrder()[1]->CurrentPlayer().UserName, "Me");
    for (size_t i = 0; i < list.LeaderboardElements().size(); ++i)
        EXPECT_EQ(list.LeaderboardElements()[i]->IsShown(), i < 8) << "pool row " << i;
    EXPECT_FALSE(list.PlayerTopElement()->IsShown());
    EXPECT_FALSE(list.PlayerBottomElement()->IsShown()) << "the player's row is in view";
}

TEST(SocialScreens, LeaderboardsShowFourBoardsAndPinThePlayerWhileScrolling) {
    SocialGame game;
    PlayTheBoards(game, "");
}

TEST(SocialScreens, TheLeaderboardsInAWindow) {
    // The display is declared before the game because the window needs it from the start, and it
    // is then also taken down after the game.
    XvfbDisplay display;
    SocialGame game(eng::Backend::Window);
    // Makes sure there is a real window. Without this check the run could repeat the headless test
    // and still pass.
    ASSERT_NE(game.engine.GetPlatform()->Window(), nullptr);
    PlayTheBoards(game, "window_");
}

// A country board without last week's result has no popup to show: the button opens the boards.
TEST(SocialScreens, WithoutLastWeeksResultTheButtonOpensTheBoards) {
    SocialGame game;
    Json boards = Boards();
    // Only the country loses its last week; the other boards keep theirs, so it is the country's
    // result that decides about the popup.
    boards["Country"].erase("LastWeekResult");
    game.server.SetLeaderboard(boards);
    game.driver.Tap("LeaderboardsButton");
    ASSERT_TRUE(game.RealUntil([&] { return game.CanvasShown("Leaderboards"); }));
    EXPECT_FALSE(game.Shown("CountryWeekPopup"));
    EXPECT_FALSE(game.Shown("LoadingScreen"));
}

// The boards asked for while the server is told to fail the next request to them. The screen's waiting
// time passes on the frame clock, sped up, in a dozen frames: long before a delayed answer could come.
class SlowBoards : public ::testing::Test {
protected:
    static constexpr const char* Path = "/api/v1/leaderboard";

    // Leaves the connection-lost popup up; returns the position of the failed request in the server's log.
    size_t TimeOutTheBoards(GameServer::Fault fault, std::chrono::milliseconds delay = {}) {
        // The popup with last week's result is passed first, while the server still answers
        // normally. The request it needs must not use up the fault, which is meant for the one its
        // button sends.
        game.driver.Tap("LeaderboardsButton");
        EXPECT_TRUE(game.RealUntil([&] { return game.Shown("CountryWeekPopup"); }));
        game.driver.Seconds(0.5);
        // The number of requests so far is also the index that the next one gets in the log. If
        // two are logged now, the failing one will be at index 2.
        size_t failed = game.server.Requests(Path).size();
        game.server.Inject(Path, fault, 1, delay);
        game.driver.Tap("CountryWeekPopup/Panel/Leaderboards");
        // The clock may be sped up only after the server has logged the request. Otherwise the
        // waiting time could run out before the request had reached the server, and the fault
        // would hit the retry. EXPECT is used throughout, as ASSERT cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(game.RealUntil([&] { return game.server.Requests(Path).size() > failed; }));
        eng::Time::SetTimeScale(60);
        for (int i = 0; i < 30 && !game.Shown("ConnectionLostPopup"); ++i) game.driver.Frame();
        // The scale is put back before anything else is done, because the popups and the retry
        // after this need the game's normal pace.
        eng::Time::SetTimeScale(1);
        EXPECT_TRUE(game.Shown("ConnectionLostPopup"));
        EXPECT_TRUE(game.Shown("LoadingScreen"));
        EXPECT_FALSE(game.CanvasShown("Leaderboards"));
        game.driver.Seconds(0.5);
        return failed;
    }

    SocialGame game;
};

TEST_F(SlowBoards, ATwelveSecondDelayBringsTheConnectionLostPopupAndItsRetryShowsTheBoards) {
    size_t slow = TimeOutTheBoards(GameServer::Fault::Delay, std::chrono::milliseconds(12000));
    game.driver.Tap("ConnectionLostPopup/Panel/Retry");
    // The fault was set for one request, so the retry gets its answer at once and does not have to
    // wait for the delayed one.
    ASSERT_TRUE(game.RealUntil([&] { return game.CanvasShown("Leaderboards"); }));
    EXPECT_FALSE(game.Shown("ConnectionLostPopup"));
    EXPECT_FALSE(game.Shown("LoadingScreen"));
    // The failed request is at index `slow` and the retry at `slow` + 1, which makes the log
    // `slow` + 2 long. A larger number would mean that the boards were asked for more than once.
    EXPECT_EQ(game.server.Requests(Path).size(), slow + 2) << "the retry asked once more";
    EXPECT_EQ(WorldList(game).DisplayOrder().size(), 15u);

    // The late first answer is dropped once it comes: no second fill, no popup.
    game.server.SetLeaderboard(Json{{"EndsIn", "0:05:00"}});
    ASSERT_TRUE(game.RealUntil([&] { return game.server.Requests(Path)[slow].status == 200; }));
    auto& http = game.engine.Service<eng::HttpClient>();
    // A status of 200 in the log tells only that the server has answered. The client must also
    // have nothing in flight, and then gets a few frames, before it can be said that the answer
    // changed nothing.
    ASSERT_TRUE(game.RealUntil([&] { return http.InFlight() == 0; }));
    game.driver.Frames(5);
    EXPECT_TRUE(game.CanvasShown("Leaderboards"));
    EXPECT_FALSE(game.Shown("ConnectionLostPopup"));
    EXPECT_EQ(game.TextOf("Leaderboards/Pages/WorldTab/Info/Timer"), "Ends in: 2d 5h 7m");
    EXPECT_EQ(WorldList(game).DisplayOrder().size(), 15u);
}

TEST_F(SlowBoards, GivingUpHidesTheLoadingScreenAndABrokenAnswerShowsNoResult) {
    // A server that answers with an error gives the screen nothing: the wait runs out as for no answer.
    TimeOutTheBoards(GameServer::Fault::ServerError);
    // Close gives up where the other test retries. The loading screen was still up behind the
    // popup and has to go as well, or the main menu would stay covered.
    game.driver.Tap("ConnectionLostPopup/Panel/Close");
    game.driver.Frames(20);
    EXPECT_FALSE(game.Shown("ConnectionLostPopup"));
    EXPECT_FALSE(game.Shown("LoadingScreen"));
    EXPECT_FALSE(game.CanvasShown("Leaderboards"));

    // No friends board, a world board with a gap in its places and no player, a country board of a
    // player without coins this week: each tab shows what it can.
    Json boards = Boards();
    boards.erase("Friends");
    // Index 4 is place 5, so the places run 1, 2, 3, 4, 6. A list with such a gap is not usable,
    // and the tab shows its NoResult text although 39 players are left.
    boards["World"]["Leaders"].erase(4);
    boards["World"].erase("CurrentUser");
    boards["Country"]["CurrentUser"]["GoldWeeklyWinnings"] = 0;
    game.server.SetLeaderboard(boards);
    // The country still has its last week's result, which this helper needs, as it goes through
    // that popup.
    OpenTheBoards(game);
    EXPECT_TRUE(game.Shown("Leaderboards/Pages/WorldTab/NoResult"));
    game.driver.Tap("Leaderboards/TabBar/CountryButton");
    EXPECT_TRUE(game.Shown("Leaderboards/Pages/CountryTab/NoResult"));
    game.driver.Tap("Leaderboards/TabBar/FriendsButton");
    EXPECT_TRUE(game.Shown("Leaderboards/Pages/FriendsTab/NoResult"));
    game.driver.Tap("Leaderboards/TabBar/LeagueButton");
    // The leagues board was left untouched. It shows that one tab without a result does not empty
    // the others.
    EXPECT_FALSE(game.Shown("Leaderboards/Pages/LeagueTab/NoResult"));
}

// Another player's record names a striker but no level of it: the profile draws the striker at its first
// level even where this device has raised the same striker to its third, and a striker the catalogue
// does not know draws no level at all, only the shown player's power (Power1, +10 force).
TEST(SocialScreens, AProfileDrawsTheStrikerAtNoLevelOfThisDevice) {
    SocialGame game;
    // Raises the striker on this device before the boards open. If the profile used this level,
    // its lines would differ from the first-level ones expected below.
    game.container->Get<UserSaveFile>()->SaveItemStatus("StrikerOak", 3, 0);
    Json boards = Boards();
    // Index 1 is the player in place 2, who is shown in Row1. The other rows keep StrikerOak, so
    // one opening of the boards covers both cases.
    boards["World"]["Leaders"][1]["StrikerId"] = "StrikerNobodyMade";
    game.server.SetLeaderboard(boards);
    OpenTheBoards(game);
    struct Case {
        const char* row;
        const char* name;
        std::string force, aim, time;
    } cases[] = {
        // Oak's first level: force 60, aim 55, time 15, in segments of 5, 5 and 1.
        {"Row0", "Player 1", Line(12, 2, 0), Line(11, 0, 0), Line(15, 0, 0)},
        {"Row1", "Player 2", Line(0, 2, 0), Line(0, 0, 0), Line(0, 0, 0)},
    };
    const std::string lines = "ProfilePopup/Panel/StrikerProperties/Properties/";
    for (const Case& c : cases) {
        // Adds the player's name to a failure inside the loop, since both turns run the same
        // checks.
        SCOPED_TRACE(c.name);
        game.driver.Tap(std::string("Leaderboards/Pages/WorldTab/List/Content/") + c.row + "/Frame");
        // The popup can be shown before its contents are filled in, so the wait also asks IsReady.
        // Reading the lines earlier could find those of the player shown before.
        ASSERT_TRUE(game.RealUntil(
            [&] { return game.Shown("ProfilePopup") && game.driver.Get<ProfilePopup>("ProfilePopup").IsReady(); },
            3000));
        EXPECT_EQ(game.TextOf("ProfilePopup/Panel/Name"), c.name);
        EXPECT_EQ(Segments(game.driver.Get(lines + "ForceLine")), c.force);
        EXPECT_EQ(Segments(game.driver.Get(lines + "AimLine")), c.aim);
        EXPECT_EQ(Segments(game.driver.Get(lines + "TimeLine")), c.time);
        game.driver.Tap("ProfilePopup/Panel/Close");
        // The popup has to be gone before the next turn taps a row, and the wait for the next
        // profile must not be met by the old popup.
        ASSERT_TRUE(game.RealUntil([&] { return !game.Shown("ProfilePopup"); }, 3000));
    }
}

TEST(SocialScreens, WithoutTheGameServerTheLeaderboardsButtonSaysTheyAreComingSoon) {
    SocialGame game(eng::Backend::Headless, false);
    ASSERT_TRUE(game.Shown("LeaderboardsButton"));
    // The button must not exist at all, and Shown would not tell that from a hidden one.
    EXPECT_EQ(game.driver.Find("FriendsWeekButton"), nullptr);
    game.driver.Tap("LeaderboardsButton");
    game.driver.Seconds(0.5);
    EXPECT_TRUE(game.Shown("ComingSoonPopup"));
    EXPECT_FALSE(game.Shown("CountryWeekPopup"));
    EXPECT_TRUE(HeavyFeatureLoader::Instance()->Features().empty()) << "no board screen is made";
    // The test's server runs here too, though the game's configuration has the server features
    // off. That gives the empty log a meaning: a request sent to it would have been recorded.
    EXPECT_TRUE(game.server.Requests("/api/v1/leaderboard").empty());
    game.driver.Tap("ComingSoonPopup/Panel/OK");
    game.driver.Seconds(0.5);
    EXPECT_FALSE(game.Shown("ComingSoonPopup"));
}

// The player search through the real input path; screenshots are named after `prefix`.
TEST(SocialScreens, TheAvatarCacheIsTheOneOnTheProjectsObjectForTheWholeRun) {
    SocialGame game(eng::Backend::Headless, false);
    auto* object = game.engine.Service<eng::ProjectContext>().Root().FindChild("SpriteCash");
    // The container must hand out the very component that sits on the project's object. Comparing
    // pointers catches a second cache made on the side, which would keep avatars of its own.
    ASSERT_NE(object, nullptr);
    auto* placed = object->GetComponent<SpriteCash>();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(game.container->Get<SpriteCash>().get(), placed);
    // Loading the scene again replaces the scene's objects, while the project's object lives on.
    // The pointer taken before is therefore still the right one to compare with.
    game.engine.Scenes().LoadSceneImmediate(MainMenuScene::Name);
    game.driver.Frames(2);
    EXPECT_EQ(game.container->Get<SpriteCash>().get(), placed) << "a new scene finds the same cache";
}

void SearchPlayers(SocialGame& game, const std::string& prefix) {
    // One plain name, one with a slash that could split the request's path, and one with markup
    // that could be drawn as bold text. "Ann" is in all three, for the wider search later.
    game.server.AddPlayer("Ann Lee");
    game.server.AddPlayer("Ann/Bob");
    game.server.AddPlayer("<b>Ann</b>");
    // Starts the loading and does not wait for its result here; the frames run by RealUntil carry
    // it to the end.
    eng::Forget(HeavyFeatureLoader::Instance()->LoadAsync<FriendsSearch>());
    ASSERT_TRUE(game.RealUntil([&] { return game.CanvasShown("Search"); }));
    EXPECT_TRUE(game.Shown("Search/Info"));
    EXPECT_EQ(
        game.TextOf("Search/YourUserId"),
        "Your Username is " + eng::RichText::Escape(game.container->Get<UserSaveFile>()->Data().profile.name.Value()));

    // Only spaces: nothing is asked.
    game.driver.Tap("Search/SearchBox/SearchField");
    game.Type("   ");
    game.driver.Tap("Search/SearchButton");
    game.driver.Frames(5);
    EXPECT_TRUE(game.server.Requests("/api/v1/search/").empty());
    // Looks for the two paths such a request could have: one with an empty text and one with the
    // three spaces encoded.
    for (auto path : {"/api/v1/search/", "/api/v1/search/%20%20%20"}) EXPECT_TRUE(game.server.Requests(path).empty());

    game.driver.Tap("Search/SearchBox/SearchField");
    game.Type(" Ann/Bob ");
    // The three spaces are still in the field, so the new text with its own leading space begins
    // with four. This proves that the field keeps the spaces and that the trimming happens on the
    // way to the server.
    ASSERT_EQ(game.driver.Get<eng::InputField>("Search/SearchBox/SearchField").GetText(), "    Ann/Bob ");
    game.driver.Tap("Search/SearchButton");
    ASSERT_TRUE(game.RealUntil([&] { return game.Shown("Search/Results/Content/Player0"); }));
    bool oneSegment = false;
    for (const auto& request : game.server.Requests())
        oneSegment |= request.target == "/api/v1/search/Ann%2FBob" && request.path == "/api/v1/search/Ann/Bob";
    EXPECT_TRUE(oneSegment);
    EXPECT_EQ(game.TextOf("Search/Results/Content/Player0/Content/Name"), "Ann/Bob");
    EXPECT_FALSE(game.Shown("Search/Results/Content/Player1"));
    EXPECT_FALSE(game.Shown("Search/Info"));

    // A wider search: names are shown as written, never as markup.
    game.driver.Tap("Search/SearchBox/Clear");
    EXPECT_TRUE(game.Shown("Search/Info"));
    EXPECT_FALSE(game.Shown("Search/Results/Content/Player0"));
    game.driver.Tap("Search/SearchBox/SearchField");
    game.Type("Ann");
    game.driver.Tap("Search/SearchButton");
    // Rows are numbered from 0, so Player2 showing means that three were found.
    ASSERT_TRUE(game.RealUntil([&] { return game.Shown("Search/Results/Content/Player2"); }));
    bool escaped = false;
    // Looks through the three rows because the test does not rely on the order in which the server
    // lists them.
    for (int i = 0; i < 3; ++i)
        escaped |= game.TextOf("Search/Results/Content/Player" + std::to_string(i) + "/Content/Name") ==
                   eng::RichText::Escape("<b>Ann</b>");
    EXPECT_TRUE(escaped);
    auto shot = game.driver.Screenshot(prefix + "search");
    {
        Picture picture(shot);
        auto row = game.driver.ScreenRectOf(*game.driver.Find("Search/Results/Content/Player0/Content/Name"));
        EXPECT_GT(picture.CountDifferent(PixelRect::Of(row), Rgb::Hex(0x2f4a73)), 50);
        auto add = game.driver.ScreenRectOf(*game.driver.Find("Search/Results/Content/Player0/Content/AddState/Add"));
        EXPECT_TRUE(picture.Contains(PixelRect::Of(add), Rgb::Hex(0x3fae5a), 40, 200)) << "the row's add button";
    }

    // Nobody found.
    game.driver.Tap("Search/SearchBox/Clear");
    game.driver.Tap("Search/SearchBox/SearchField");
    game.Type("Zed");
    game.driver.Tap("Search/SearchButton");
    ASSERT_TRUE(game.RealUntil([&] { return game.Shown("Search/NoUsers"); }));
    EXPECT_FALSE(game.Shown("Search/Info"));

    game.driver.Tap("Search/SearchBox/Clear");
    game.driver.Tap("Search/SearchBox/SearchField");
    game.Type("Ann Lee");
    game.driver.Tap("Search/SearchButton");
    ASSERT_TRUE(game.RealUntil([&] { return game.Shown("Search/Results/Content/Player0"); }));

    // A request from the profile: the button shrinks away, the row and a second opening show it sent.
    game.driver.Tap("Search/Results/Content/Player0/Content/AvatarFrame");
    ASSERT_TRUE(game.RealUntil([&] { return game.Shown("ProfilePopup"); }, 3000));
    game.driver.Seconds(0.5);
    ASSERT_TRUE(game.Shown("ProfilePopup/Panel/AddFriend"));
    // Counted before the tap, so the check after it measures just the one request this button
    // sends.
    size_t requests = game.server.Requests("/api/v1/addfriend").size();
    game.driver.Tap("ProfilePopup/Panel/AddFriend");
    // The button may end up hidden or merely shrunk to almost nothing. Either one counts, so the
    // wait does not depend on which comes first.
    ASSERT_TRUE(game.RealUntil([&] {
        return !game.Shown("ProfilePopup/Panel/AddFriend") ||
               game.driver.Get("ProfilePopup/Panel/AddFriend").GetTransform().LocalScale().x < 0.01f;
    }));
    EXPECT_EQ(game.server.Requests("/api/v1/addfriend").size(), requests + 1);
    game.driver.Tap("ProfilePopup/Panel/Close");
    game.driver.Seconds(0.5);
    // The row in the list was not tapped itself. It must learn of the request sent from the
    // profile, or the player could ask the same person twice.
    EXPECT_FALSE(game.Shown("Search/Results/Content/Player0/Content/AddState"));
    EXPECT_TRUE(game.Shown("Search/Results/Content/Player0/Content/SentState"));
    game.driver.Tap("Search/Results/Content/Player0/Content/AvatarFrame");
    ASSERT_TRUE(game.RealUntil([&] { return game.Shown("ProfilePopup"); }, 3000));
    EXPECT_FALSE(game.Shown("ProfilePopup/Panel/AddFriend"));
    EXPECT_FALSE(game.driver.Get<eng::Image>("ProfilePopup/Panel/Striker").Enabled()) << "no striker, no picture";
    game.driver.Seconds(0.5);
    game.driver.Tap("ProfilePopup/Panel/Close");
    game.driver.Seconds(0.5);

    // The invitation goes through the game's one share sheet, bound at start-up.
    auto share = game.container->Get<ShareService>();
    // Replaces the desktop's opener with one that notes addresses and starts no program. The tap
    // goes through the same ShareService that the container gives the screen, so the address lands
    // in this object.
    auto opener = std::make_shared<RecordingOpener>();
    share->SetOpener(opener);
    game.driver.Tap("Search/InviteFriendsButton");
    const auto& friendsConfig = game.container->Get<RemoteGlobalConfig>()->Data().FriendsConfig;
    ASSERT_EQ(opener->urls.size(), 1u);
    EXPECT_EQ(opener->urls[0], ShareService::ShareUrl(friendsConfig.InviteMessage, friendsConfig.PlayMarketUrl));

    // Closing empties the field.
    game.driver.Tap("Search/Back");
    game.driver.Frames(5);
    EXPECT_FALSE(game.CanvasShown("Search"));
    EXPECT_EQ(game.driver.Get<eng::InputField>("Search/SearchBox/SearchField").GetText(), "");
}

TEST(SocialScreens, PlayerSearchSendsTheTrimmedTextAsOnePathSegment) {
    SocialGame game;
    SearchPlayers(game, "");
}

TEST(SocialScreens, ThePlayerSearchInAWindow) {
    XvfbDisplay display;
    SocialGame game(eng::Backend::Window);
    ASSERT_NE(game.engine.GetPlatform()->Window(), nullptr);
    SearchPlayers(game, "window_");
}

TEST(SocialScreens, TheLoginButtonSignsInWithTheSocialAccountAndRewardsTheFirstLogin) {
    SocialGame game;
    // The account screen is emulated, which lets the test pick the account beforehand. The cast is
    // checked because the calls below exist on the emulated type alone.
    auto provider = std::dynamic_pointer_cast<eng::EmulatedSocialSignIn>(game.container->Get<eng::ISocialSignIn>());
    ASSERT_TRUE(provider);
    provider->AddAccount({"social-asha", "Asha", ""});
    provider->ChooseAccount("social-asha");
    auto save = game.container->Get<UserSaveFile>();
    // Another device left its progress on the account: the exchange after the login brings that copy.
    const std::string account = game.auth->PlayerId();
    // The game's first upload has to arrive before its state can be copied. The copy is then
    // changed in two fields, so the rest stays in the form the game itself wrote.
    ASSERT_TRUE(game.RealUntil([&] {
        auto found = game.server.FindAccount(account);
        return found && found->state.has_value();
    }));
    Json elsewhere = *game.server.FindAccount(account)->state;
    elsewhere["PlayerData"]["coinsAmount"] = 4321;
    elsewhere["PlayerData"]["profile"]["name"] = "Asha";
    game.server.SetState(account, elsewhere);
    ASSERT_TRUE(game.Shown("LoginButton"));
    game.driver.Tap("LoginButton");
    ASSERT_TRUE(game.RealUntil([&] { return game.Shown("FacebookPopup"); }, 3000));
    game.driver.Seconds(0.5);
    auto shot = game.driver.Screenshot("login_popup");
    {
        Picture picture(shot);
        auto title = game.driver.ScreenRectOf(*game.driver.Find("FacebookPopup/Panel/Title"));
        EXPECT_GT(picture.CountDifferent(PixelRect::Of(title), Ivory), 50) << "the title is drawn";
    }
    game.driver.Tap("FacebookPopup/Panel/Log in");
    ASSERT_TRUE(game.RealUntil([&] { return game.auth->CurrentPlayerHasProvider(ProviderKeys::Facebook); }));
    EXPECT_FALSE(game.Shown("LoginButton"));
    EXPECT_TRUE(game.RealUntil([&] { return game.Shown("TakeYourRewardPopup"); }, 3000));
    game.driver.Seconds(0.5);
    game.driver.Screenshot("login_reward");
    EXPECT_EQ(game.TextOf("TakeYourRewardPopup/Amount"), "500 Coins");
    // The name arrives with the server's copy and tells that the exchange is done. The coins are
    // compared only after that and after the reward is no longer owed; earlier, the balance could
    // still lack one of the two parts.
    EXPECT_TRUE(game.RealUntil([&] { return save->Data().profile.name.Value() == "Asha"; }, 5000));
    EXPECT_TRUE(game.RealUntil([&] { return !save->OwesLoginRewards(); }, 5000));
    // 4321 from the server and 500 for the login make 4821. If the copy overwrote the reward, 4321
    // would be left.
    EXPECT_EQ(save->Balance(CurrencyType::Coins), 4321 + 500) << "the reward on top of the server's copy";
    EXPECT_EQ(provider->LoginScreensShown(), 1u);
}

// An opener program that starts and finds nothing to open an address with, as on a desktop without a
// browser or a mail program.
std::shared_ptr<eng::DesktopOpener> OpenerWithNothingToOpenWith(const fs::path& folder) {
    auto script = folder / "no-browser";
    // The stream is a temporary that closes at the end of this line, so the script is complete
    // before it is run. A file made this way is not executable, hence the chmod after it. The exit
    // code 3 reports a failure, though the program itself did start.
    std::ofstream(script) << "#!/bin/sh\nexit 3\n";
    ::chmod(script.c_str(), 0755);
    return std::make_shared<eng::DesktopOpener>(script.string());
}

// The Friends tab's add button opens the player search.
void OpenTheSearch(SocialGame& game) {
    game.driver.Tap("TabBar/Friends");
    ASSERT_TRUE(game.RealUntil([&] { return game.Shown("ChallengeTabPage/AddFriend"); }, 5000));
    game.driver.Tap("ChallengeTabPage/AddFriend");
    ASSERT_TRUE(game.RealUntil([&] { return game.CanvasShown("Search"); }));
    game.driver.Seconds(0.5);
}

// A notice of the search screen, drawn over the list: its text on the notice's own panel.
void ExpectTheNotice(SocialGame& game, const std::string& text, const std::string& shot) {
    // The wait allows for a program that has to be started and fail, as well as for a search that
    // is refused.
    ASSERT_TRUE(game.RealUntil([&] { return game.Shown("Search/Notice"); }, 8000));
    EXPECT_EQ(game.TextOf("Search/Notice/Text"), text);
    Picture picture(game.driver.Screenshot(shot));
    auto rect = PixelRect::Of(game.driver.ScreenRectOf(*game.driver.Find("Search/Notice/Text")));
    // The background colour is taken from a point 2 pixels inside the text's corner, where no
    // letter is expected. The check therefore holds for whatever colour the notice's panel has.
    EXPECT_GT(picture.CountDifferent(rect, picture.At(rect.x + 2, rect.y + 2), 40), 200) << "the notice is written";
    game.driver.Tap("Search/Notice/OK");
    EXPECT_FALSE(game.Shown("Search/Notice"));
}

// With the game server switched off (the shipped configuration) a search asks and is told nothing; with
// nothing on the desktop to send an invitation, the invitation is shown to pass on by hand.
void SearchAndInviteWithNothingToReach(eng::Backend backend, const std::string& prefix) {
    SocialGame game(backend, false);
    // The opener is replaced before the search screen is opened, so that no real program on the
    // machine can be started by the test.
    game.container->Get<ShareService>()->SetOpener(OpenerWithNothingToOpenWith(game.folder.path));
    OpenTheSearch(game);
    game.driver.Tap("Search/SearchBox/SearchField");
    game.Type("Ann");
    game.driver.Tap("Search/SearchButton");
    ExpectTheNotice(game, FriendsSearchController::SearchFailedText, prefix + "search_without_server");
    EXPECT_TRUE(game.Shown("Search/Info")) << "the screen keeps what it showed";

    game.driver.Tap("Search/InviteFriendsButton");
    const auto& friends = game.container->Get<RemoteGlobalConfig>()->Data().FriendsConfig;
    ExpectTheNotice(game, FriendsSearchController::NotSharedText + friends.InviteMessage + " " + friends.PlayMarketUrl,
                    prefix + "invite_without_mail");
    // A failed attempt must clear this flag again. If it stayed set, the share sheet would look
    // busy for good.
    EXPECT_FALSE(game.container->Get<ShareService>()->IsProcessing()) << "the next tap tries again";
}

TEST(SocialScreens, ASearchWithoutTheServerAndAnInvitationWithoutAMailProgramSaySo) {
    SearchAndInviteWithNothingToReach(eng::Backend::Headless, "");
}

TEST(SocialScreens, TheSearchsNoticesInAWindow) {
    XvfbDisplay display;
    SearchAndInviteWithNothingToReach(eng::Backend::Window, "window_");
}

// The home page's login: without the game server it is not there yet; with a server that has not given
// the account yet, the player is told it did not work.
TEST(SocialScreens, TheLoginButtonAnswersWithoutTheServerAndBeforeTheAccount) {
    {
        // This game lives in a block of its own and is taken down before the second one starts.
        SocialGame game(eng::Backend::Headless, false);
        ASSERT_TRUE(game.Shown("LoginButton"));
        game.driver.Tap("LoginButton");
        ASSERT_TRUE(game.RealUntil([&] { return game.Shown("ComingSoonPopup"); }, 3000));
        EXPECT_FALSE(game.Shown("FacebookPopup"));
        game.driver.Seconds(0.5);
        game.driver.Screenshot("login_without_server");
    }
    // One hundred failures are far more than the retries that fit into this test, so the game
    // stays without its account until the end.
    SocialGame game(eng::Backend::Headless, true, {}, 100);
    // Waits until the game has tried and been turned down at least once. The login is then tapped
    // in the state the test is about and not merely before the first attempt.
    ASSERT_TRUE(game.RealUntil([&] { return !game.server.Requests("/api/v1/auth").empty(); }));
    game.driver.Frames(5);
    ASSERT_FALSE(game.auth->IsSignedIn());
    game.driver.Tap("LoginButton");
    ASSERT_TRUE(game.RealUntil([&] { return game.Shown("FacebookPopup"); }, 3000));
    game.driver.Seconds(0.5);
    game.driver.Tap("FacebookPopup/Panel/Log in");
    ASSERT_TRUE(game.RealUntil([&] { return game.Shown("FailPopup"); }, 3000));
    game.driver.Seconds(0.5);
    Picture picture(game.driver.Screenshot("login_before_account"));
    auto rect = PixelRect::Of(game.driver.ScreenRectOf(*game.driver.Find("FailPopup/Panel/Description")));
    EXPECT_GT(picture.CountDifferent(rect, Ivory), 50) << "the popup says so";
    EXPECT_TRUE(game.Shown("LoginButton")) << "nobody logged in";
}

// The whole game against the test's game server: a fresh install makes one account, and the Friends tab,
// reached by its button, lists what the server keeps and sends it what the player does.
void PlayTheFriendsTab(eng::Backend backend, const std::string& prefix) {
    // The tab shows what each pull brought; pulls close together keep the wait short on a slow build.
    SocialGame game(backend, true, {{"\"DataPullIntervalSeconds\": 60", "\"DataPullIntervalSeconds\": 2"}});
    auto& driver = game.driver;
    // The condition is never true, so this runs frames for 1.5 seconds of real time. The result is
    // ignored on purpose.
    game.RealUntil([] { return false; }, 1500);  // the start-up's uploads land
    EXPECT_EQ(game.server.AccountCount(), 1u);
    auto tokenRequests = game.server.Requests("/api/v1/auth");
    // A request with an empty UserId asks for a new account. There may be further token requests
    // with the id that was given, but a second empty one would leave the player with two accounts.
    EXPECT_EQ(std::count_if(tokenRequests.begin(), tokenRequests.end(),
                            [](const auto& r) { return Json::parse(r.body)["UserId"] == ""; }),
              1);
    const std::string me = game.auth->PlayerId();
    const std::string asha = game.server.AddPlayer("Asha");
    // Played on the server from both sides: the player asks, Asha accepts, and she then sends a
    // gift. Ravi is just added, so he can be found by the search but is no friend.
    game.server.RequestFriendship(me, asha);
    game.server.AcceptFriendship(asha, me);
    game.server.SendGift(asha, me);
    const std::string ravi = game.server.AddPlayer("Ravi");

    // The friend, with her gift, above the separator.
    driver.Tap("TabBar/Friends");
    ASSERT_TRUE(game.RealUntil([&] { return ShownRowButton(ShownRow(driver, "ChallengeTab", "Asha"), "OpenGift"); }));
    {
        Picture picture(driver.Screenshot(prefix + "game_friends_list"));
        auto rect = driver.ScreenRectOf(ShownRow(driver, "ChallengeTab", "Asha")->GetObject());
        // The picture is sampled a little inside the row, 60 to the right and 20 down from its
        // corner, where its background should be seen.
        EXPECT_TRUE(picture.Contains({int(rect.x + 60), int(rect.y + 20), 80, 40}, Rgb::Hex(0x2f4a73), 30, 40))
            << "the friend's row is drawn";
    }

    // Found through the search and asked to be a friend.
    driver.Tap("ChallengeTabPage/AddFriend");
    ASSERT_TRUE(game.RealUntil([&] { return game.CanvasShown("Search"); }));
    driver.Seconds(0.5);
    driver.Tap("Search/SearchBox/SearchField");
    game.Type("Ravi");
    driver.Tap("Search/SearchButton");
    ASSERT_TRUE(game.RealUntil([&] { return game.Shown("Search/Results/Content/Player0/Content/AddState/Add"); }));
    EXPECT_EQ(game.TextOf("Search/Results/Content/Player0/Content/Name"), "Ravi");
    driver.Tap("Search/Results/Content/Player0/Content/AddState/Add");
    // Waits on the server's record and not on the screen, as the request counts only once it has
    // arrived there.
    ASSERT_TRUE(game.RealUntil([&] {
        auto account = game.server.FindAccount(ravi);
        return account && account->incoming == std::vector<std::string>{me};
    }));
    driver.Tap("Search/Back");
    ASSERT_TRUE(game.RealUntil([&] { return !game.CanvasShown("Search"); }));
    driver.Frames(3);
    EXPECT_EQ(ShownRow(driver, "ChallengeTab", "Ravi"), nullptr) << "asked, so no longer suggested";

    // A gift asked of her.
    driver.Tap("FriendsTabs/GiftsTab");
    driver.Tap("GiftsTabPage/RequestGifts");
    ASSERT_TRUE(game.RealUntil([&] { return game.Shown("GiftsPopup/Panel/Rows/Content/GiftElement"); }));
    driver.Seconds(0.5);
    EXPECT_EQ(game.TextOf("GiftsPopup/Panel/Title"), "Request gifts");
    driver.Tap("GiftsPopup/Panel/Rows/Content/GiftElement/Check");
    driver.Tap("GiftsPopup/Panel/Send");
    ASSERT_TRUE(game.RealUntil([&] { return !game.Shown("GiftsPopup"); }));
    // The popup closes on its own schedule, so the request to Asha is waited for separately.
    ASSERT_TRUE(game.RealUntil([&] { return game.server.FindAccount(asha)->giftRequests.size() == 1; }));
    EXPECT_EQ(game.server.FindAccount(asha)->giftRequests, std::vector<std::string>{me});
    // Asking uses up the day's requests but not its sending, so one button goes and the other
    // stays.
    EXPECT_TRUE(game.Shown("GiftsTabPage/SendGifts"));
    EXPECT_FALSE(game.Shown("GiftsTabPage/RequestGifts"));

    // Her gift collected with one back: the coins are the player's, the server has both.
    auto save = game.container->Get<UserSaveFile>();
    const int coins = save->Balance(CurrencyType::Coins);
    driver.Tap("FriendsTabs/InboxTab");
    ASSERT_TRUE(game.RealUntil([&] { return ShownRowButton(ShownRow(driver, "InboxTab", "Asha"), "Collect & send"); }));
    // The row's button is tapped at its place on the screen, because the row is found by the
    // friend's name and not by a fixed path.
    driver.Tap(driver.ScreenPointOf(*ShownRowButton(ShownRow(driver, "InboxTab", "Asha"), "Collect & send")), 3);
    // Collecting and sending back are two changes on the server: the player's gift is gone and
    // Asha has one. Both must be there before the coins are compared.
    ASSERT_TRUE(game.RealUntil([&] {
        return game.server.FindAccount(me)->gifts.empty() && game.server.FindAccount(asha)->gifts.size() == 1;
    }));
    EXPECT_EQ(game.server.FindAccount(asha)->gifts, std::vector<std::string>{me});
    ASSERT_TRUE(game.RealUntil([&] { return ShownRowCount(driver, "InboxTab") == 0; }));
    EXPECT_EQ(save->Balance(CurrencyType::Coins), coins + 100);
    driver.Screenshot(prefix + "game_friends_inbox_collected");
    // Sending waits for tomorrow, as one went with the collection.
    driver.Tap("FriendsTabs/GiftsTab");
    EXPECT_FALSE(game.Shown("GiftsTabPage/SendGifts"));
    EXPECT_EQ(game.TextOf("GiftsTabPage/Info"),
              "You have reached daily limit for sending and requesting gifts. Please come back later.");

    // Removed, after the question.
    driver.Tap("FriendsTabs/ChallengeTab");
    ASSERT_TRUE(game.RealUntil([&] { return ShownRow(driver, "ChallengeTab", "Asha") != nullptr; }));
    driver.Tap("ChallengeTabPage/Edit");
    // Fetched after Edit has been tapped, since the Remove button is looked for among the buttons
    // the row shows at that moment.
    auto* remove = ShownRowButton(ShownRow(driver, "ChallengeTab", "Asha"), "Remove");
    ASSERT_NE(remove, nullptr);
    driver.Tap(driver.ScreenPointOf(*remove), 3);
    ASSERT_TRUE(game.RealUntil([&] { return game.Shown("RemovePlayerPopup"); }));
    driver.Seconds(0.5);
    driver.Tap("RemovePlayerPopup/Panel/Yes");
    ASSERT_TRUE(game.RealUntil([&] { return ShownRow(driver, "ChallengeTab", "Asha") == nullptr; }));
    // Exactly one request, and it names Asha by her id. The row could also vanish from the screen
    // without the server having been told.
    ASSERT_EQ(game.server.Requests("/api/v1/removefriend").size(), 1u);
    EXPECT_EQ(Json::parse(game.server.Requests("/api/v1/removefriend")[0].body)["FriendId"], asha);
    EXPECT_TRUE(game.server.FindAccount(me)->friends.empty());
    EXPECT_EQ(ShownRow(driver, "ChallengeTab", "Ravi"), nullptr) << "nor after the pulls since";
    driver.Screenshot(prefix + "game_friends_removed");

    // And the boards, from the home page.
    driver.Tap("TabBar/Home");
    OpenTheBoards(game);
    EXPECT_EQ(WorldList(game).DisplayOrder().size(), 15u);
    EXPECT_EQ(game.TextOf("Leaderboards/Pages/WorldTab/Info/Timer"), "Ends in: 2d 5h 7m");
}

TEST(SocialScreens, TheFriendsTabOfTheWholeGameWorksAgainstTheServer) {
    PlayTheFriendsTab(eng::Backend::Headless, "");
}

TEST(SocialScreens, TheFriendsTabOfTheWholeGameInAWindow) {
    XvfbDisplay display;
    PlayTheFriendsTab(eng::Backend::Window, "window_");
}

// A won match booked as the match books it, then the win scene: the chest it put in a slot and the
// mission it advanced go up with the upload that follows.
TEST(SocialScreens, AnUploadAfterAWonMatchCarriesItsChestAndMission) {
    // With a cooldown of 0 minutes the upload after the win does not have to wait for an earlier
    // one. The five minutes of the normal setting would outlast the waits below.
    SocialGame game(eng::Backend::Headless, true, {{"\"RequestCooldownMinutes\": 5", "\"RequestCooldownMinutes\": 0"}});
    auto sessions = game.container->Get<SessionDataController>();
    auto leagues = game.container->Get<LeagueConfig>();
    auto session = sessions->GetData(true, false);
    session->SetupLeague(leagues->Leagues().front());
    session->PlayerWinnerType = PlayerType::Player;
    auto save = game.container->Get<UserSaveFile>();
    // These fields stand for what a match leaves behind for the next scene. They are saved before
    // the win scene is loaded, and the chest and the mission both name the first league, the same
    // one the session is set to.
    save->Data().pendingChestLeague = leagues->Leagues().front()->Name();
    save->Data().pendingChestMatch = 1;
    save->Data().pendingMissionMatch = 1;
    save->Data().pendingMissionWon = true;
    save->Data().pendingMissionLeague = leagues->Leagues().front()->Title();
    save->Data().pendingMissionMode = 0;
    save->Save();
    game.engine.Scenes().LoadSceneImmediate(WinSceneRoot::Name);
    // The win scene runs its course and returns to the main menu by itself, which takes longer
    // than the other waits allow.
    ASSERT_TRUE(
        game.RealUntil([&] { return game.engine.Scenes().ActiveScene().Name() == MainMenuScene::Name; }, 30000));
    auto chests = game.container->Get<ChestsSaveFile>();
    auto missions = game.container->Get<MissionsSaveFile>();
    int advanced = 0;
    for (const auto& slot : missions->Data().Missions) advanced += slot.CurrentCount > 0 ? 1 : 0;
    // Makes sure there is something to upload. With all counters at 0 the comparison at the end
    // could pass without proving anything.
    ASSERT_GT(advanced, 0) << "the win advanced a mission";
    ASSERT_TRUE(chests->Data().ChestSaves.at(0).ChestData.has_value()) << "the win put a chest in a slot";
    // The upload after the win comes when its request has run, which a slow build takes longer to do.
    auto lastUpload = [&] {
        // Reads the newest upload each time it is called, because earlier ones were sent before
        // the win. With none yet it gives a null value, which is_object tells apart.
        auto uploads = game.server.Requests(GameServer::SyncPath);
        return uploads.empty() ? Json() : Json::parse(uploads.back().body);
    };
    // The result is not checked here. If the time runs out, the comparisons below fail and show
    // which part of the upload is wrong, which says more than a failed wait.
    game.RealUntil([&] {
        const Json body = lastUpload();
        return body.is_object() && body["ChestData"]["Chests"].size() == 4 &&
               body["ChestData"]["Chests"][0]["League"] == chests->Data().ChestSaves[0].ChestData->League;
    });
    Json body = lastUpload();
    ASSERT_TRUE(body.is_object()) << "no upload";
    const Json& slots = body["ChestData"]["Chests"];
    ASSERT_EQ(slots.size(), 4u);
    EXPECT_EQ(slots[0]["League"], chests->Data().ChestSaves[0].ChestData->League);
    EXPECT_EQ(slots[0]["Type"], chests->Data().ChestSaves[0].ChestData->Type);
    EXPECT_EQ(slots[0]["ChestState"], int(chests->Data().ChestSaves[0].ChestState));
    const Json& sent = body["MissionsData"]["Missions"];
    ASSERT_EQ(sent.size(), missions->Data().Missions.size());
    // The counters are compared by position, so the upload has to keep the missions in the order
    // of the save file.
    for (size_t i = 0; i < sent.size(); ++i)
        EXPECT_EQ(sent[i]["CurrentCount"], missions->Data().Missions[i].CurrentCount) << i;
}

}  // namespace
}  // namespace carrom::testing
