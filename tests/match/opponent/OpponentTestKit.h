/*
 * Builds a match scene around the AI opponent and lets a test drive it frame by frame. The rig's
 * constructor wires the parts in dependency order: strikers, then the table, then players, timer,
 * AI and communicator. A test adjusts settings through the accessors, places pieces with Arrange,
 * calls Start and may begin a turn with StartTurn. What the communicator reports comes back
 * through subscriptions into moves, shots and leaves. The seed is fixed, the wall clock is manual
 * and the countdown ends only when the test says so, which keeps runs repeatable.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/ManualClock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tasks/Frames.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/core/GameplayEventBus.h"
#include "framework/extras/TaskExtensions.h"
#include "match/communicator/LocalCommunicator.h"
#include "match/gameplay/GameModel.h"
#include "match/gameplay/ITimerObject.h"
#include "match/gameplay/PlayerController.h"
#include "match/gameplay/PlayerModel.h"
#include "match/gameplay/StartPlayerTurnEvent.h"
#include "match/gameplay/TurnTimerController.h"
#include "match/opponent/AiPredictionController.h"
#include "match/striker/OpponentStrikerController.h"
#include "match/striker/PositionStrikerModule.h"
#include "match/striker/SliderStrikerModule.h"
#include "match/striker/StrikerBuilder.h"
#include "match/striker/StrikerGameConfig.h"
#include "match/striker/StrikerLine.h"
#include "match/striker/StrikerView.h"
#include "match/table/TableView.h"
#include "tests/match/table/TableTestKit.h"

namespace opponent_test {

using carrom::PuckType;
using eng::Vec2;
using eng::Vec3;

// A countdown the test runs out by hand.
class ManualTimer final : public carrom::ITimerObject {
public:
    // The duration is ignored, so time alone does not end a turn. Setting up again clears an
    // earlier finish, which lets one timer serve several turns.
    void Setup(float) override { finished = false; }
    void Pause() override {}
    void Resume() override {}
    bool IsFinish() const override { return finished; }
    eng::Task<> WaitFinishAsync(eng::CancellationToken ct) override {
        // The wait ends once the test sets finished or the token is cancelled. The predicate reads
        // this object, so the timer has to outlive the wait.
        co_await carrom::TaskExtensions::SafeAsync(eng::WaitUntilAsync([this] { return finished; }, ct));
    }

    bool finished = false;
};

// A match scene as far as the opponent sees it: the real board with its pockets, the opponent's striker
// on its baseline at y 2.6 (x from -2.3 to 2.3), both sides, the turn timer, the player's save, the
// configuration and the local communicator on the match bus. Seeded, on a manual wall clock.
struct OpponentRig {
    explicit OpponentRig(uint64_t seed = 7) : engine(Options(seed)) {
        engine.Service<eng::Clock>().SetSource(clock);
        // Only a raw pointer is handed over, so soundLog has to stay alive until the destructor
        // clears it.
        carrom::SoundManager::Setup(soundLog.get());

        auto strikerBody = carrom::TableBuilder::MakeBodyTemplate(config, config.striker);
        // The table build is given a game model, and that model needs both strikers. A temporary
        // builder therefore makes the strikers before the table's own piece bodies exist.
        carrom::PieceBuilder sidePieces(nullptr, strikerBody);
        playerStriker = &sidePieces.BuildView(nullptr, "StrikerView", PuckType::Striker, {0, -2.6f});
        carrom::StrikerBuilder strikers(carrom::StrikerSceneConfig{}, strikerConfig, strikerBody);
        line = &strikers.BuildStrikerLine(nullptr, carrom::PlayerType::Opponent);
        striker = &strikers.BuildOpponentStriker(nullptr, nullptr);

        // This fake goes to the table only. The AI gets the separate gameModel made further down,
        // so changing one does not change the other.
        tableModel = std::make_shared<table_test::FakeGameModel>(*playerStriker, striker->StrikerView());
        tableModel->current = carrom::PlayerType::Opponent;
        carrom::TableAssets assets;
        assets.sound = [this](const std::string& name) { return sounds.Get(name); };
        assets.gameModel = tableModel;
        parts = carrom::TableBuilder::Build(config, assets);
        pieces = std::make_unique<carrom::PieceBuilder>(parts.pieceBody, parts.strikerBody);

        // The recorder comes out of the table build, so the striker can be completed only now,
        // although its view was needed earlier.
        striker->SetPhysicsFrameRecorder(*parts.recorder);
        striker->Construct(*line, nullptr);
        striker->Initialize();
        carrom::StrikerParameters levels;
        levels.Force = 1;
        levels.Aim = 1;
        levels.Time = 1;
        striker->SetData(levels);

        human = &eng::SceneObject::Create("Human").AddComponent<carrom::PlayerController>();
        human->SetPlayerType(carrom::PlayerType::Player);
        opponent = &eng::SceneObject::Create("Opponent").AddComponent<carrom::PlayerController>();
        opponent->SetPlayerType(carrom::PlayerType::Opponent);
        humanModel = std::make_shared<carrom::PlayerModel>(human);
        gameModel = std::make_shared<carrom::GameModel>(
            carrom::GameModel::PlayerList{humanModel, std::make_shared<carrom::PlayerModel>(opponent)});
        gameModel->StartTime = clock->UtcNow();

        timer = &eng::SceneObject::Create("Timer").AddComponent<carrom::TurnTimerController>();
        timer->SetTimer(countdown);
        timer->SetStrikerGameConfig(strikerConfig);

        // A seasoned player of high accuracy: the opponent plays its best.
        Stats().gamePlayed = 10;
        // The recorded shot cases overwrite this with values from 40 to 90 and treat it as a
        // percentage.
        Stats().successfulShots = 90;
        Stats().totalShots = 5;

        ai = &eng::SceneObject::Create("Opponent AI").AddComponent<carrom::AiPredictionController>();
        ai->SetStrikerController(*striker);
        ai->SetGameModel(gameModel);
        ai->SetTableController(Table());
        ai->SetTurnTimerController(*timer);
        ai->SetStrikerGameConfig(strikerConfig);
        ai->SetUserSaveFile(save);
        ai->SetRemoteGlobalConfig(remoteConfig);

        // The pointer to the AI is built on an empty shared_ptr, so it owns nothing and deletes
        // nothing. The component belongs to its scene object, and a normal shared_ptr here would
        // destroy it a second time.
        communicator = std::make_unique<carrom::LocalCommunicator>(
            bus, nullptr, std::shared_ptr<carrom::IAiPredictionController>(std::shared_ptr<void>(), ai));
        communicator->OnOpponentStrikerMove().Subscribe([this](const carrom::StrikerMoveData& move) {
            // Each event is stored with the game time at which it arrived, so a test can check
            // pacing as well as content.
            moves.push_back({move, eng::Time::GameTime()});
        });
        communicator->OnOpponentShot().Subscribe([this](const carrom::TurnData& data) {
            shots.push_back({data, eng::Time::GameTime()});
        });
        communicator->OnOpponentLeave().Subscribe([this] { ++leaves; });
    }

    // Static because it runs in the initialiser list, before any member of the rig exists.
    static eng::EngineOptions Options(uint64_t seed) {
        eng::EngineOptions options;
        options.seed = seed;
        options.hasSeed = true;
        return options;
    }

    // The body of a destructor runs before the members go, so the sound manager lets go of
    // soundLog while it is still alive.
    ~OpponentRig() { carrom::SoundManager::Setup(nullptr); }

    // The configuration is in place before the communicator starts the opponent.
    void Start(PuckType opponentColour = PuckType::White, carrom::GameMode mode = carrom::GameMode::Classic) {
        communicator->Initialize();
        ai->SetupPuckTypes(opponentColour, mode);
    }

    void Arrange(std::vector<carrom::ArrangementConfig::Piece> board) {
        // The rig keeps each template for its own lifetime. One frame is pumped after the
        // placement, so the scene has advanced once before a test looks at it.
        templates.push_back(pieces->MakeArrangementTemplate({"Test", std::move(board)}));
        Table().SetupArrangement(templates.back());
        pump.Frame();
    }

    // The turn loop starts the opponent's turn, its countdown running.
    void StartTurn() {
        // The countdown is set up before the event goes out, so whoever handles the event finds it
        // ready. Both get the same token, and cancelling turn reaches both.
        timer->Setup(1, turn.Token());
        bus->Post(carrom::StartPlayerTurnEvent(opponent, turn.Token()));
    }

    // Gives a reference into the configuration object that was also passed to the AI, so edits
    // need no second hand-over. Stats works the same way for the save.
    carrom::AI& Ai() { return remoteConfig->Data().AI; }
    carrom::UserStats& Stats() { return save->Data().Stats; }
    carrom::TableController& Table() { return *parts.tableController; }
    // Takes the names given to Arrange, such as "w0".
    carrom::PuckView& Piece(const std::string& name) { return Table().GetPuckViewById(name); }

    // Declared first, so it is built before the pump that takes it and destroyed after all the
    // other members.
    eng::Engine engine;
    eng::FramePump pump{engine};
    std::shared_ptr<eng::ManualClock> clock = std::make_shared<eng::ManualClock>();
    carrom::TableConfig config;
    table_test::SoundBank sounds;
    std::shared_ptr<table_test::SoundLog> soundLog = std::make_shared<table_test::SoundLog>();
    std::shared_ptr<carrom::StrikerGameConfig> strikerConfig = std::make_shared<carrom::StrikerGameConfig>();
    carrom::PuckView* playerStriker = nullptr;
    carrom::StrikerLine* line = nullptr;
    carrom::OpponentStrikerController* striker = nullptr;
    std::shared_ptr<table_test::FakeGameModel> tableModel;
    carrom::TableParts parts;
    std::unique_ptr<carrom::PieceBuilder> pieces;
    std::vector<eng::Template> templates;

    carrom::PlayerController* human = nullptr;
    carrom::PlayerController* opponent = nullptr;
    std::shared_ptr<carrom::PlayerModel> humanModel;
    std::shared_ptr<carrom::GameModel> gameModel;
    // Shared with the turn timer. Setting its finished flag is how a test runs out the countdown.
    std::shared_ptr<ManualTimer> countdown = std::make_shared<ManualTimer>();
    carrom::TurnTimerController* timer = nullptr;
    std::shared_ptr<carrom::UserSaveFile> save = std::make_shared<carrom::UserSaveFile>();
    std::shared_ptr<carrom::RemoteGlobalConfig> remoteConfig =
        std::make_shared<carrom::RemoteGlobalConfig>("GlobalConfig", "{}");
    std::shared_ptr<carrom::GameplayEventBus> bus = std::make_shared<carrom::GameplayEventBus>();
    carrom::AiPredictionController* ai = nullptr;
    std::unique_ptr<carrom::LocalCommunicator> communicator;
    eng::CancellationTokenSource turn;

    struct Move {
        carrom::StrikerMoveData data;
        double at;
    };
    struct Shot {
        carrom::TurnData data;
        double at;
    };
    std::vector<Move> moves;
    std::vector<Shot> shots;
    int leaves = 0;
};

}  // namespace opponent_test
