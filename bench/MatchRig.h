#pragma once
// The game's match scene as the application opens it, in an engine of its own over a data folder of the
// run's own: the project installed from the shipped configuration, a session of the chosen mode, the
// scene loaded, on a hand-driven clock. A seasoned save is one of a player with matches behind them, so
// the built-in opponent plays its ordinary game rather than the one that lets a newcomer win.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "bench/BenchRatios.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "foundation/game/UserSaveFile.h"
#include "foundation/root/GameProject.h"
#include "framework/core/GameplayEventBus.h"
#include "framework/core/SubscriptionToken.h"
#include "match/flow/GameSessionData.h"
#include "match/flow/SessionDataController.h"
#include "match/gameplay/PlayerController.h"
#include "match/gameplay/StartPlayerTurnEvent.h"
#include "match/opponent/AiPredictionController.h"
#include "match/scene/CarromSceneRoot.h"
#include "match/scene/MatchScene.h"
#include "match/striker/PlayerStrikerController.h"
#include "match/striker/StrikerGameConfig.h"
#include "match/table/PhysicsFrameRecorder.h"
#include "match/table/TableController.h"

namespace match_bench {

namespace fs = std::filesystem;

struct DataFolder {
    explicit DataFolder(const std::string& name)
        : path(fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~DataFolder() { fs::remove_all(path); }
    fs::path path;
};

inline eng::EngineOptions Options(const fs::path& dataDir, eng::Backend backend, uint64_t seed) {
    eng::EngineOptions options;
    options.backend = backend;
    options.dataDir = dataDir;
    options.seed = seed;
    options.hasSeed = true;
    return options;
}

enum class Save { Fresh, Seasoned };

struct MatchRig {
    MatchRig(carrom::GameMode mode, eng::Backend backend, uint64_t seed = 11, Save save = Save::Fresh)
        : folder("carrom_match_bench"), engine(Options(folder.path, backend, seed)) {
        engine.Service<eng::Clock>().SetSource(clock);
        auto& context = engine.Service<eng::ProjectContext>();
        project = &carrom::GameProject::Install(engine, fs::path(CARROM_SOURCE_DIR) / "assets" / "config");
        // The project makes and binds the session the menus would fill; the rig fills it instead.
        sessions = project->Configured().sessionDataController;
        context.Run();
        if (save == Save::Seasoned) {
            carrom::UserStats& stats = project->Configured().userSaveFile->Data().Stats;
            stats.gamesStarted = stats.gamePlayed = 40;
            stats.carromGamePlayed = stats.freestyleGamePlayed = 20;
            stats.gameWon = 20;
            stats.currentLooseStreak = 0;
            stats.currentWinStreak = 1;
            stats.totalShots = 400;
            stats.successfulShots = 50;
        }
        bus = context.GetContainer().Get<carrom::GameplayEventBus>();
        session = sessions->GetData(true, false);
        session->GameMode = mode;
        carrom::MatchScene::Register(engine);
        engine.Scenes().LoadSceneImmediate(carrom::MatchScene::Name);
        for (const auto& object : engine.Scenes().ActiveScene().RootObjects())
            if (auto* found = object->GetComponent<carrom::CarromSceneRoot>()) root = found;
    }

    DataFolder folder;
    std::shared_ptr<eng::ManualClock> clock = std::make_shared<eng::ManualClock>();
    eng::Engine engine;
    eng::FramePump pump{engine};
    carrom::ProjectInstaller* project = nullptr;
    carrom::SessionDataController* sessions = nullptr;
    std::shared_ptr<carrom::GameplayEventBus> bus;
    std::shared_ptr<carrom::GameSessionData> session;
    carrom::CarromSceneRoot* root = nullptr;

    template <class T>
    T& InScene() {
        for (const auto& object : engine.Scenes().ActiveScene().RootObjects())
            if (auto* found = object->GetComponentInChildren<T>(true)) return *found;
        throw std::logic_error("the match scene lacks a part the bench plays with");
    }
};

// Both sides played by the built-in opponent's choice: its own side by the match's opponent, the human
// side through that side's striker, a second after each of its turns starts, aiming at the colour the
// match dealt it. Shots are the recordings the table made, so a turn that ran out of time is none.
class TwoSides {
public:
    TwoSides(MatchRig& rig, carrom::GameMode mode)
        : _rig(rig),
          _mode(mode),
          _striker(rig.InScene<carrom::PlayerStrikerController>()),
          _recorder(rig.InScene<carrom::PhysicsFrameRecorder>()),
          _hand(eng::SceneObject::Create("BenchHand").AddComponent<carrom::AiPredictionController>()) {
        _hand.SetStrikerController(_striker);
        _hand.SetTableController(rig.InScene<carrom::TableController>());
        _hand.SetUserSaveFile(rig.project->Configured().userSaveFile);
        _hand.SetRemoteGlobalConfig(rig.project->Configured().remoteGlobalConfig);
        _hand.SetStrikerGameConfig(std::make_shared<carrom::StrikerGameConfig>());
        _token = rig.bus->Subscribe<carrom::StartPlayerTurnEvent>([this](const carrom::StartPlayerTurnEvent& e) {
            if (e.PlayerController.Get() && e.PlayerController.Get()->Type() == carrom::PlayerType::Player)
                ++_humanTurns;
        });
    }
    ~TwoSides() { _rig.bus->Unsubscribe<carrom::StartPlayerTurnEvent>(_token); }
    TwoSides(const TwoSides&) = delete;
    TwoSides& operator=(const TwoSides&) = delete;

    bool Booked() const { return _rig.root && _rig.root->IsBooked(); }
    int Shots() const { return _recorder.ShotsRecorded(); }

    // One frame; the human side's shot is released in it when its second of aiming is up. Returns
    // the thread's seconds the game spent on it: the hand's choice of the shot stands for a player's
    // fingers, which cost the machine nothing, so it is left out; the release and its recording are in.
    double Frame() {
        double start = bench::ThreadSeconds();
        _rig.pump.Frame();
        double spent = bench::ThreadSeconds() - start;
        if (_humanTurns > _shotTurns && ++_waited > 60) {
            // The colours are dealt as the match starts, so the side's own is read at its turn.
            _hand.SetupPuckTypes(_rig.session->PlayerData.puckType, _mode);
            std::optional<carrom::ShotOption> shot = _hand.GenerateShot();
            if (shot) {
                start = bench::ThreadSeconds();
                _striker.ReleaseStriker(shot->sliderPosition, _hand.GetReleaseVector(*shot), true);
                spent += bench::ThreadSeconds() - start;
            }
            _shotTurns = _humanTurns;
            _waited = 0;
        }
        return spent;
    }

private:
    MatchRig& _rig;
    carrom::GameMode _mode;
    carrom::PlayerStrikerController& _striker;
    carrom::PhysicsFrameRecorder& _recorder;
    carrom::AiPredictionController& _hand;
    carrom::SubscriptionToken _token;
    int _humanTurns = 0;
    int _shotTurns = 0;
    int _waited = 0;
};

}  // namespace match_bench
