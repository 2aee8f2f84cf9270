#include "match/scene/MatchScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContext.h"
#include "engine/input/PointerRouter.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Camera.h"
#include "foundation/game/CurrencyType.h"
#include "foundation/game/UserSaveFile.h"
#include "foundation/root/GameProject.h"
#include "framework/core/GameplayEventBus.h"
#include "framework/scene/ILoadSceneController.h"
#include "match/communicator/IGameplayCommunicator.h"
#include "match/flow/GameLeaveTracker.h"
#include "match/flow/GameSessionData.h"
#include "match/flow/SessionDataController.h"
#include "match/gameplay/ApplyTurnEvent.h"
#include "match/gameplay/CarromClassicController.h"
#include "match/gameplay/PlayerController.h"
#include "match/gameplay/PlayerModel.h"
#include "match/gameplay/StartPlayerTurnEvent.h"
#include "match/scene/CarromGameBaseInstaller.h"
#include "match/scene/CarromGameFullInstaller.h"
#include "match/scene/CarromSceneRoot.h"
#include "match/striker/PlayerStrikerController.h"
#include "match/striker/StrikerView.h"
#include "match/table/PuckView.h"
#include "match/table/TableController.h"
#include "menus/timers/TimerObject.h"

namespace carrom {
namespace {

namespace fs = std::filesystem;

const fs::path ConfigFolder = fs::path(CARROM_SOURCE_DIR) / "assets" / "config";

eng::SceneObject* FindRoot(const eng::Scene& scene, const std::string& name) {
    for (const auto& object : scene.RootObjects())
        if (object->Name() == name) return object.get();
    return nullptr;
}

eng::EngineOptions Options(const fs::path& dataDir) {
    eng::EngineOptions options;
    options.dataDir = dataDir;
    options.seed = 2;
    options.hasSeed = true;
    return options;
}

// A data folder of the run's own, removed after the engine that used it.
struct DataFolder {
    DataFolder() : path(fs::temp_directory_path() / ("carrom_match_scene_" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~DataFolder() { fs::remove_all(path); }
    fs::path path;
};

// The game's project over a data folder of its own, and the match scene registered.
struct MatchRun {
    explicit MatchRun(GameMode mode = GameMode::Classic) : engine(Options(folder.path)) {
        engine.Service<eng::Clock>().SetSource(clock);
        auto& context = engine.Service<eng::ProjectContext>();
        ProjectInstaller& project = GameProject::Install(engine, ConfigFolder);
        sessions = project.Configured().sessionDataController;
        context.Run();
        userSaveFile = project.Configured().userSaveFile;
        bus = context.GetContainer().Get<GameplayEventBus>();
        startToken = bus->Subscribe<StartPlayerTurnEvent>(
            [this](const StartPlayerTurnEvent& e) { starts.push_back(e.PlayerController.Get()->Type()); });
        applyToken = bus->Subscribe<ApplyTurnEvent>([this](const ApplyTurnEvent& e) {
            applied.push_back({e.TurnInfo.TurnPlayer->Type(), e.TurnInfo.NextAction});
        });

        session = sessions->GetData(true, false);
        session->GameMode = mode;
        MatchScene::Register(engine);
    }
    ~MatchRun() {
        bus->Unsubscribe<StartPlayerTurnEvent>(startToken);
        bus->Unsubscribe<ApplyTurnEvent>(applyToken);
    }

    void Load() {
        engine.Scenes().LoadSceneImmediate(MatchScene::Name);
        eng::Scene& scene = engine.Scenes().ActiveScene();
        root = FindRoot(scene, "SceneRoot")->GetComponent<CarromSceneRoot>();
        camera = FindRoot(scene, "Main Camera")->GetComponent<eng::Camera>();
        human = FindRoot(scene, "PlayerController")->GetComponent<PlayerController>();
    }

    // The human side's striker pulled straight back from where it stands and let go: a shot up the board.
    void ShootHumanStriker(float pullPixels) {
        auto& router = engine.Service<eng::PointerRouter>();
        eng::Vec3 at = HumanStriker().GetTransform().Position();
        eng::Vec3 screen = camera->WorldToScreenPoint(at);
        eng::Vec2 onStriker{screen.x, screen.y};
        router.InjectPointerDown(onStriker);
        router.InjectPointerMove(onStriker + eng::Vec2{0, pullPixels * 0.5f});
        router.InjectPointerMove(onStriker + eng::Vec2{0, pullPixels});
        router.InjectPointerUp(onStriker + eng::Vec2{0, pullPixels});
    }

    PuckView& HumanStriker() {
        for (const auto& object : engine.Scenes().ActiveScene().RootObjects())
            if (auto* striker = object->GetComponentInChildren<PlayerStrikerController>(true))
                return striker->StrikerView();
        throw std::logic_error("no human striker");
    }

    // Frames until `done` holds or `seconds` of game time went by; the human side shoots whenever its
    // striker waits for it.
    template <class Pred>
    bool PlayUntil(Pred done, double seconds) {
        const int frames = static_cast<int>(seconds * 60);
        size_t shotTurns = 0;
        int waited = 0;
        for (int i = 0; i < frames && !done(); ++i) {
            pump.Frame();
            size_t humanTurns = 0;
            for (PlayerType side : starts)
                if (side == PlayerType::Player) ++humanTurns;
            if (humanTurns > shotTurns && ++waited > 60) {
                // A second after its turn began, the striker stands on its line.
                ShootHumanStriker(150);
                shotTurns = humanTurns;
                waited = 0;
                ++humanShots;
            }
        }
        return done();
    }

    struct Applied {
        PlayerType side;
        AfterShotAction next;
    };

    DataFolder folder;
    std::shared_ptr<eng::ManualClock> clock = std::make_shared<eng::ManualClock>();
    eng::Engine engine;
    eng::FramePump pump{engine};
    SessionDataController* sessions = nullptr;
    std::shared_ptr<UserSaveFile> userSaveFile;
    std::shared_ptr<GameplayEventBus> bus;
    std::shared_ptr<GameSessionData> session;
    CarromSceneRoot* root = nullptr;
    eng::Camera* camera = nullptr;
    int humanShots = 0;
    PlayerController* human = nullptr;
    std::vector<PlayerType> starts;
    std::vector<Applied> applied;
    SubscriptionToken startToken, applyToken;
};

// Errors and failures of the run.
std::vector<std::string> Failures(const eng::LogCapture& log) {
    std::vector<std::string> failures;
    for (const auto& entry : log.Entries())
        if (entry.level >= eng::LogLevel::Error) failures.push_back(entry.line);
    return failures;
}

size_t Count(const std::vector<MatchRun::Applied>& applied, PlayerType side) {
    size_t count = 0;
    for (const auto& turn : applied)
        if (turn.side == side) ++count;
    return count;
}

// A classic match from the stored session: the human side (White) moves first, the built-in opponent
// plays its own turns, and the human side's turns are played by pulling its striker on the screen.
TEST(MatchScene, AClassicMatchIsPlayedTurnByTurnFromTheSession) {
    eng::LogCapture log;
    MatchRun run;
    run.Load();
    ASSERT_NE(run.root, nullptr);

    ASSERT_TRUE(run.PlayUntil(
        [&] { return Count(run.applied, PlayerType::Player) >= 2 && Count(run.applied, PlayerType::Opponent) >= 2; },
        240))
        << "turns judged: " << run.applied.size() << ", turns started: " << run.starts.size();
    ASSERT_FALSE(run.starts.empty());
    EXPECT_EQ(run.starts.front(), PlayerType::Player) << "the human side moves first";
    EXPECT_EQ(run.session->PlayerData.puckType, PuckType::White);
    EXPECT_EQ(run.session->OpponentData.puckType, PuckType::Black);
    EXPECT_GE(run.humanShots, 2);
    EXPECT_EQ(run.userSaveFile->Data().Stats.gamesStarted, 1);

    // The board's reset (the tutorial's and the lucky shot's) sounds the pieces' placement.
    auto* table = FindRoot(run.engine.Scenes().ActiveScene(), "Table");
    ASSERT_NE(table, nullptr);
    table->GetComponentInChildren<TableController>()->AnimateResetTable();
    run.pump.Seconds(0.5);
    const auto& played = run.engine.Service<eng::AudioMixer>().Played();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back().clip, "placement");
    EXPECT_EQ(played.back().group, "Effects");
    EXPECT_THAT(Failures(log), ::testing::IsEmpty());
}

// Played to its end, a match is booked once in the league the session fell back on (the first one):
// the winner is stored in the session, the statistics count the game of its mode, the league's
// experience for that ending is saved, a human win saves the prize while the shown balance still lacks
// it, and the mixer played the match's sounds and the league's music.
// A booked match moves on to the win scene through the project's scene loader, whose start stops the
// match's sounds, so the league's music does not play on into the win scene.
TEST(MatchScene, ABookedMatchGoesToTheWinSceneThroughTheLoader) {
    MatchRun run;
    run.engine.Scenes().Register("Win", [](eng::Scene&) {});
    auto loader = run.engine.Service<eng::ProjectContext>().GetContainer().Get<ILoadSceneController>();
    int loadStarts = 0;
    auto subscription = loader->OnLoadStart().Subscribe([&] { ++loadStarts; });
    run.Load();
    ASSERT_TRUE(run.PlayUntil([&] { return run.root->IsBooked(); }, 3600));
    for (int frame = 0; frame < 120 && run.engine.Scenes().ActiveScene().Name() != "Win"; ++frame) run.pump.Frame();
    EXPECT_EQ(run.engine.Scenes().ActiveScene().Name(), "Win");
    EXPECT_EQ(loadStarts, 1);
    subscription.Dispose();
}

TEST(MatchScene, AWholeMatchOfEitherModeIsBookedOnce) {
    for (GameMode mode : {GameMode::Classic, GameMode::Freestyle}) {
        SCOPED_TRACE(static_cast<int>(mode));
        eng::LogCapture log;
        MatchRun run(mode);
        const auto& league = run.session->LeagueInfo();
        ASSERT_NE(league, nullptr) << "no league chosen: the first configured one";
        EXPECT_EQ(league->Title(), "Rookie League");
        const int coinsBefore = run.userSaveFile->Balance(CurrencyType::Coins);
        const int xpBefore = run.userSaveFile->Data().xpAmount.Value();
        run.Load();
        ASSERT_TRUE(run.PlayUntil([&] { return run.root->IsBooked(); }, 3600))
            << "turns judged: " << run.applied.size();
        run.pump.Frames(2);

        const PlayerType winner = run.session->PlayerWinnerType;
        ASSERT_NE(winner, PlayerType::None);
        const auto last = run.applied.back().next;
        EXPECT_TRUE(last == AfterShotAction::YouWin || last == AfterShotAction::OpponentWins);
        const UserStats& stats = run.userSaveFile->Data().Stats;
        EXPECT_EQ(stats.gamePlayed, 1);
        EXPECT_EQ(stats.carromGamePlayed, mode == GameMode::Classic ? 1 : 0);
        EXPECT_EQ(stats.freestyleGamePlayed, mode == GameMode::Freestyle ? 1 : 0);
        EXPECT_THAT(Failures(log), ::testing::IsEmpty());
        EXPECT_GE(run.humanShots, 1);
        EXPECT_GE(run.applied.size(), 2u);

        // What the save file holds, read back from the data folder.
        const bool won = winner == PlayerType::Player;
        UserSaveFile saved;
        saved.Load();
        EXPECT_EQ(saved.Data().xpAmount.Value(), xpBefore + league->GetXp(won));
        EXPECT_EQ(saved.Data().coinsAmount.Value(), coinsBefore + (won ? league->CoinsWin() : 0));
        EXPECT_EQ(run.userSaveFile->Data().coinsAmount.Value(), coinsBefore) << "the win scene counts it up";
        EXPECT_EQ(run.userSaveFile->PendingBalance(CurrencyType::Coins), won ? league->CoinsWin() : 0);

        std::set<std::string> heard;
        for (const auto& sound : run.engine.Service<eng::AudioMixer>().Played()) heard.insert(sound.clip);
        for (const char* sound : {"music_loop", "hit_wall", "pocket"}) EXPECT_TRUE(heard.count(sound)) << sound;
        EXPECT_TRUE(heard.count("hit_piece") || heard.count("hit_piece_soft"));
        EXPECT_TRUE(heard.count(won ? "win" : "lose"));
    }
}

// Leaving the scene in the middle of the match ends its routines quietly: nothing is booked.
TEST(MatchScene, LeavingTheSceneBeforeTheEndBooksNothing) {
    eng::LogCapture log;
    MatchRun run;
    run.engine.Scenes().Register("Elsewhere", [](eng::Scene& scene) { eng::SceneObject::Create("Empty", scene); });
    run.Load();
    ASSERT_TRUE(run.PlayUntil([&] { return run.applied.size() >= 2; }, 240));
    run.engine.Scenes().LoadSceneImmediate("Elsewhere");
    run.pump.Seconds(30);

    EXPECT_EQ(run.session->PlayerWinnerType, PlayerType::None);
    EXPECT_EQ(run.userSaveFile->Data().Stats.gamePlayed, 0);
    EXPECT_THAT(Failures(log), ::testing::IsEmpty());
}

// A player away for longer than a minute is taken out of the match: the turns stop, nothing is booked.
TEST(MatchScene, ALongAbsenceEndsTheMatchWithNothingBooked) {
    eng::LogCapture log;
    MatchRun run;
    run.Load();
    ASSERT_TRUE(run.PlayUntil([&] { return run.applied.size() >= 1; }, 240));
    auto* tracker = FindRoot(run.engine.Scenes().ActiveScene(), "GameLeaveTracker")->GetComponent<GameLeaveTracker>();
    tracker->CheckActive(false);
    run.pump.Seconds(61);
    tracker->CheckActive(true);
    ASSERT_TRUE(tracker->AlreadyLeave());
    const size_t started = run.starts.size();

    run.PlayUntil([] { return false; }, 120);
    EXPECT_EQ(run.starts.size(), started) << "no turn starts after the leave";
    EXPECT_FALSE(run.root->IsBooked());
    EXPECT_EQ(run.userSaveFile->Data().Stats.gamePlayed, 0);
    EXPECT_THAT(Failures(log), ::testing::IsEmpty());
}

// A slow machine: every frame takes 300 ms of real time, of which the engine counts 100 ms as game time.
// Each turn's countdown starts with that side's whole time, turn after turn; the human side plays each
// of its turns (a shot sixty frames, 6 s of game time, after it began) for more than the opponent's five
// minutes of patience, loses none on time, and the opponent stays.
TEST(MatchScene, ASlowMachineShortensNoTurnAndKeepsTheOpponent) {
    eng::LogCapture log;
    MatchRun run;
    constexpr double SlowFrame = 0.3;
    run.pump.SetDelta(SlowFrame);
    const auto hook = run.engine.AddHook(eng::FramePhase::Events, [&] {
        run.clock->Advance(eng::TimeSpan::FromMilliseconds(SlowFrame * 1000));
    });
    run.Load();
    eng::Scene& scene = run.engine.Scenes().ActiveScene();
    auto* countdown = FindRoot(scene, "TurnCountdown")->GetComponent<TimerObject>();
    std::map<PlayerType, std::vector<float>> turnTimes;
    int humanTimeouts = 0;
    const SubscriptionToken started = run.bus->Subscribe<StartPlayerTurnEvent>(
        [&](const StartPlayerTurnEvent& e) { turnTimes[e.PlayerController.Get()->Type()].push_back(countdown->CurrentTime()); });
    const SubscriptionToken judged = run.bus->Subscribe<ApplyTurnEvent>([&](const ApplyTurnEvent& e) {
        if (e.TurnInfo.TurnPlayer->Type() == PlayerType::Player && e.TurnInfo.TurnPlayer->MissedShotsByTimeout > 0)
            ++humanTimeouts;
    });
    auto communicator =
        FindRoot(scene, "SceneContext")->GetComponent<eng::SceneContext>()->GetContainer().Get<IGameplayCommunicator>();
    bool opponentLeft = false;
    eng::Subscription leave = communicator->OnOpponentLeave().Subscribe([&] { opponentLeft = true; });

    // Seven minutes of the wall clock.
    run.PlayUntil([] { return false; }, 7 * 60 / SlowFrame / 60);
    EXPECT_GE(turnTimes[PlayerType::Player].size(), 4u);
    EXPECT_GE(turnTimes[PlayerType::Opponent].size(), 4u);
    for (const auto& [side, times] : turnTimes) {
        const float whole = *std::max_element(times.begin(), times.end());
        EXPECT_GE(whole, 15.0f);
        for (size_t turn = 0; turn < times.size(); ++turn)
            EXPECT_FLOAT_EQ(times[turn], whole) << "side " << int(side) << ", its turn " << turn;
    }
    EXPECT_FALSE(run.root->IsBooked()) << "the match ended before the opponent's patience could run out";
    EXPECT_EQ(humanTimeouts, 0);
    EXPECT_FALSE(opponentLeft);
    leave.Dispose();
    run.bus->Unsubscribe<StartPlayerTurnEvent>(started);
    run.bus->Unsubscribe<ApplyTurnEvent>(judged);
    run.engine.RemoveHook(hook);
    EXPECT_THAT(Failures(log), ::testing::IsEmpty());
}

// The editor's data must be complete: a side without scene data or a mode without a rule set fails the
// scene's composition.
TEST(MatchSceneComposition, IncompleteEditorDataFailsTheComposition) {
    eng::Engine engine;
    eng::Container container;
    auto& side = eng::SceneObject::Create("Side").AddComponent<PlayerController>();
    side.SetPlayerType(PlayerType::Opponent);
    CarromGameBaseInstaller::Fields base;
    base.playerControllers = {eng::Ref<PlayerController>(&side)};
    base.playerSceneDataArray = {{PlayerType::Player, nullptr, {}, {}}};
    CarromGameBaseInstaller baseInstaller(std::move(base));
    EXPECT_THROW(baseInstaller.InstallBindings(container), std::logic_error);

    auto& sessions = eng::SceneObject::Create("Sessions").AddComponent<SessionDataController>();
    auto session = sessions.GetData(false, false);
    session->GameMode = GameMode::Freestyle;
    session->LocalMode = false;
    auto& classic = eng::SceneObject::Create("Classic").AddComponent<CarromClassicController>();
    CarromGameFullInstaller::Fields full;
    full.gameControllersDict = {{GameMode::Classic, eng::Ref<CarromGameController>(&classic)}};
    CarromGameFullInstaller fullInstaller(std::move(full));
    EXPECT_THROW(fullInstaller.InstallGameSession(sessions, container), std::logic_error);
    EXPECT_FALSE(container.HasBinding<CarromGameController>());
}

}  // namespace
}  // namespace carrom
