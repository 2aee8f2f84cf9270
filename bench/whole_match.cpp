// A whole match of the built-in opponent against itself, without drawing: the match scene as the game
// opens it, the opponent playing its own side, and the same opponent's choice played on the human side
// through that side's striker, until the match is booked. Reports the time per match and per shot.
#include <benchmark/benchmark.h>

#include <optional>
#include <stdexcept>

#include "bench/BenchRatios.h"
#include "bench/MatchRig.h"
#include "match/gameplay/PlayerController.h"
#include "match/gameplay/StartPlayerTurnEvent.h"
#include "match/opponent/AiPredictionController.h"
#include "match/striker/PlayerStrikerController.h"
#include "match/striker/StrikerGameConfig.h"
#include "match/table/TableController.h"

namespace {

using carrom::PlayerType;

template <class T>
T& FindInScene(eng::Engine& engine) {
    for (const auto& object : engine.Scenes().ActiveScene().RootObjects())
        if (auto* found = object->GetComponentInChildren<T>(true)) return *found;
    throw std::logic_error("the match scene lacks a part the bench plays with");
}

struct Played {
    int shots = 0;
    bool booked = false;
};

// One match from its first frame to its booking; the human side shoots a second after its turn starts.
Played PlayMatch(carrom::GameMode mode, uint64_t seed) {
    match_bench::MatchRig rig(mode, eng::Backend::None, seed);
    auto& striker = FindInScene<carrom::PlayerStrikerController>(rig.engine);
    auto& hand = eng::SceneObject::Create("BenchHand").AddComponent<carrom::AiPredictionController>();
    hand.SetStrikerController(striker);
    hand.SetTableController(FindInScene<carrom::TableController>(rig.engine));
    hand.SetUserSaveFile(rig.project->Configured().userSaveFile);
    hand.SetRemoteGlobalConfig(rig.project->Configured().remoteGlobalConfig);
    hand.SetStrikerGameConfig(std::make_shared<carrom::StrikerGameConfig>());
    hand.SetupPuckTypes(rig.session->PlayerData.puckType, mode);

    Played played;
    int humanTurns = 0;
    int turnsStarted = 0;
    auto token = rig.bus->Subscribe<carrom::StartPlayerTurnEvent>([&](const carrom::StartPlayerTurnEvent& e) {
        ++turnsStarted;
        if (e.PlayerController.Get() && e.PlayerController.Get()->Type() == PlayerType::Player) ++humanTurns;
    });
    int shotTurns = 0;
    int waited = 0;
    const int maxFrames = 60 * 3600;
    for (int frame = 0; frame < maxFrames && !(rig.root && rig.root->IsBooked()); ++frame) {
        rig.pump.Frame();
        if (humanTurns > shotTurns && ++waited > 60) {
            std::optional<carrom::ShotOption> shot = hand.GenerateShot();
            if (shot) striker.ReleaseStriker(shot->sliderPosition, hand.GetReleaseVector(*shot), true);
            shotTurns = humanTurns;
            waited = 0;
        }
    }
    rig.bus->Unsubscribe<carrom::StartPlayerTurnEvent>(token);
    played.shots = turnsStarted;
    played.booked = rig.root && rig.root->IsBooked();
    return played;
}

void WholeMatch(benchmark::State& state, carrom::GameMode mode) {
    double shots = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        Played played = PlayMatch(mode, seed++);
        if (!played.booked) {
            state.SkipWithError("the match did not reach its end");
            return;
        }
        shots += played.shots;
    }
    state.counters["shots"] = benchmark::Counter(shots, benchmark::Counter::kAvgIterations);
    state.counters["per_shot"] = benchmark::Counter(shots, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_WholeMatchClassic(benchmark::State& state) {
    WholeMatch(state, carrom::GameMode::Classic);
}

void BM_WholeMatchFreestyle(benchmark::State& state) {
    WholeMatch(state, carrom::GameMode::Freestyle);
}

BENCHMARK(BM_WholeMatchClassic)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WholeMatchFreestyle)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return bench::Main(argc, argv, {});
}
