// A full break shot recorded as the match records it: the table built by its builder with the shipped
// editor values, the 19 pieces of the classic rosette, the striker released at full force from the
// baseline, and the recorder stepping, capturing and recording frame by frame until everything rests.
// Reports the time of one recording and of one recorded step, to set against physics_step's bare step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/table/ArrangementConfig.h"
#include "match/table/ITableGameModel.h"
#include "match/table/PhysicsFrameRecorder.h"
#include "match/table/PieceBuilder.h"
#include "match/table/PuckFriction.h"
#include "match/table/PuckPhysics.h"
#include "match/table/TableBuilder.h"
#include "match/table/TableConfig.h"
#include "match/table/TableController.h"

namespace {

using carrom::PuckType;

class Side final : public carrom::ITablePlayer {
public:
    Side(carrom::PlayerType type, carrom::PuckView& striker) : _type(type), _striker(&striker) {}
    carrom::PlayerType Type() const override { return _type; }
    carrom::PuckView& StrikerView() override { return *_striker; }
    eng::Vec3 AvatarPosition() const override { return {}; }
    std::vector<carrom::PuckView*> PucksForApply() const override { return {}; }
    std::vector<carrom::PuckView*> PucksForReturn() const override { return {}; }
    eng::Vec3 GetFreeStrikerPosition(float) override { return {}; }
    void SetStrikerPosition(eng::Vec3, bool) override {}

private:
    carrom::PlayerType _type;
    carrom::PuckView* _striker;
};

class Model final : public carrom::ITableGameModel {
public:
    Model(carrom::PuckView& player, carrom::PuckView& opponent)
        : _player(carrom::PlayerType::Player, player), _opponent(carrom::PlayerType::Opponent, opponent) {}
    std::vector<carrom::ITablePlayer*> Players() override { return {&_player, &_opponent}; }
    carrom::ITablePlayer& CurrentPlayer() override { return _player; }
    void AddPocketPuck(carrom::PuckView&) override {}

private:
    Side _player;
    Side _opponent;
};

// The classic rosette: the queen, a ring of six and a ring of twelve, colours alternating.
carrom::ArrangementConfig Rosette() {
    carrom::ArrangementConfig config{"ClassicArrangement", {{"Queen", PuckType::Queen, 0, 0}}};
    const float spacing = 0.55f;
    int whites = 0;
    int blacks = 0;
    auto add = [&](bool white, float radius, float angle) {
        std::string name = white ? "White" + std::to_string(++whites) : "Black" + std::to_string(++blacks);
        config.pucks.push_back(
            {name, white ? PuckType::White : PuckType::Black, radius * std::cos(angle), radius * std::sin(angle)});
    };
    for (int k = 0; k < 6; ++k) add(k % 2 == 0, spacing, static_cast<float>(k) * std::numbers::pi_v<float> / 3);
    for (int i = 0; i < 12; ++i) {
        float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 6;
        add((i / 2) % 2 == 0, i % 2 == 0 ? 2 * spacing : spacing * std::sqrt(3.0f), angle);
    }
    return config;
}

struct BreakTable {
    BreakTable() {
        engine.Service<eng::PhysicsWorld2D>();
        auto& sides = eng::SceneObject::Create("Sides");
        carrom::PieceBuilder strikers(nullptr, carrom::TableBuilder::MakeBodyTemplate(config, config.striker));
        player = &strikers.BuildView(&sides, "StrikerView", PuckType::Striker, {0.1f, -2.6f});
        auto& opponent = strikers.BuildView(&sides, "StrikerView", PuckType::Striker, {0, 2.6f});
        carrom::TableAssets assets;
        assets.gameModel = std::make_shared<Model>(*player, opponent);
        table = carrom::TableBuilder::Build(config, assets);
        carrom::PieceBuilder pieces(table.pieceBody, table.strikerBody);
        arrangement.emplace(pieces.MakeArrangementTemplate(Rosette()));
        table.tableController->SetupArrangement(*arrangement);
        pump.Frame();
    }

    void Rack() {
        table.tableController->ResetPucks();
        player->GetTransform().SetPosition({0.1f, -2.6f, 0});
        player->SetupPhysicsForTurn({-0.3f, 18.0f});
    }

    eng::Engine engine;
    eng::FramePump pump{engine};
    carrom::TableConfig config;
    carrom::PuckView* player = nullptr;
    carrom::TableParts table;
    std::optional<eng::Template> arrangement;
};

void BM_RecordBreakShot(benchmark::State& state) {
    BreakTable board;
    double steps = 0;
    size_t lastFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        board.Rack();
        state.ResumeTiming();

        carrom::PhysicsFramesData data = board.table.recorder->Record();

        state.PauseTiming();
        lastFrames = data.frames.size();
        steps += static_cast<double>(lastFrames);
        benchmark::DoNotOptimize(data);
        data = {};  // freeing the recording is the caller's cost, not the recorder's
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(lastFrames);
    state.counters["step"] = benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The same steps of the same break without the recording: friction, the physics step and a read of
// every body, no capture, no events, no frames. What the recording adds is the difference.
void BM_BareStepsOfTheBreakShot(benchmark::State& state) {
    BreakTable board;
    board.Rack();
    const size_t frames = board.table.recorder->Record().frames.size();
    auto& world = eng::PhysicsWorld2D::Current();
    const auto& bodies = board.table.recorder->Pucks();
    float sink = 0;
    for (auto _ : state) {
        state.PauseTiming();
        board.Rack();
        state.ResumeTiming();
        for (size_t step = 0; step < frames; ++step) {
            for (const auto& body : bodies)
                if (body->IsActiveAndEnabled()) body->Friction().ManualUpdate();
            world.Simulate();
            for (const auto& body : bodies)
                if (body->IsActiveAndEnabled()) sink += body->Rigidbody().Position().x + body->Rigidbody().Velocity().y;
        }
        benchmark::DoNotOptimize(sink);
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["step"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_RecordBreakShot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareStepsOfTheBreakShot)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
