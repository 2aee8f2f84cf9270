// One break shot on a full board: 19 pieces in the opening rosette, a striker shot into them, four
// walls, stepped 600 times (the longest recording) with the table friction applied before each step
// and every body read after it, as a shot recording does. Reports the time of one step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

constexpr float BoardHalf = 3.7f;
constexpr float PieceRadius = 0.3f;
constexpr float StrikerRadius = 0.36f;
constexpr int StepsPerShot = 600;

struct Board {
    std::vector<eng::Rigidbody2D*> bodies;  // pieces, then the striker
    std::vector<eng::Vec2> starts;
};

eng::Rigidbody2D& AddBody(Board& board, const std::string& name, eng::Vec2 at, float radius, float mass,
                          const std::shared_ptr<eng::PhysicsMaterial2D>& material) {
    auto& object = eng::SceneObject::Create(name);
    object.GetTransform().SetPosition(at);
    auto& body = object.AddComponent<eng::Rigidbody2D>();
    body.SetMass(mass);
    auto& circle = object.AddComponent<eng::CircleCollider2D>(radius);
    circle.SetMaterial(material);
    board.bodies.push_back(&body);
    board.starts.push_back(at);
    return body;
}

Board MakeBoard() {
    Board board;
    auto pieceMaterial = std::make_shared<eng::PhysicsMaterial2D>(0.1f, 0.9f);
    auto wallMaterial = std::make_shared<eng::PhysicsMaterial2D>(0.1f, 0.7f);

    // The rosette: one in the middle, a ring of six and a ring of twelve, touching with a hair between.
    const float spacing = 2 * PieceRadius + 0.01f;
    std::vector<eng::Vec2> spots{{0, 0}};
    for (int i = 0; i < 6; ++i) {
        float a = static_cast<float>(i) * std::numbers::pi_v<float> / 3;
        spots.push_back({spacing * std::cos(a), spacing * std::sin(a)});
    }
    for (int i = 0; i < 12; ++i) {
        float a = static_cast<float>(i) * std::numbers::pi_v<float> / 6;
        float r = i % 2 == 0 ? 2 * spacing : spacing * std::sqrt(3.0f);
        spots.push_back({r * std::cos(a), r * std::sin(a)});
    }
    for (size_t i = 0; i < spots.size(); ++i)
        AddBody(board, "piece" + std::to_string(i), spots[i], PieceRadius, 1.0f, pieceMaterial);
    AddBody(board, "StrikerView", {0.2f, -2.6f}, StrikerRadius, 1.5f, pieceMaterial).SetBullet(true);

    const eng::Vec2 corners[] = {
        {-BoardHalf, -BoardHalf}, {BoardHalf, -BoardHalf}, {BoardHalf, BoardHalf}, {-BoardHalf, BoardHalf}};
    for (int i = 0; i < 4; ++i) {
        auto& wall = eng::SceneObject::Create("wall" + std::to_string(i));
        auto& edge = wall.AddComponent<eng::EdgeCollider2D>(std::vector<eng::Vec2>{corners[i], corners[(i + 1) % 4]});
        edge.SetMaterial(wallMaterial);
    }
    return board;
}

void Rack(Board& board) {
    for (size_t i = 0; i < board.bodies.size(); ++i) {
        board.bodies[i]->Teleport(board.starts[i], 0);
        board.bodies[i]->SetVelocity({});
        board.bodies[i]->SetAngularVelocity(0);
    }
    board.bodies.back()->SetVelocity({-0.4f, 22.0f});
}

// The table's sliding friction, as the shot recording applies it before each step.
void ApplyTableFriction(eng::Rigidbody2D& body) {
    eng::Vec2 v = body.Velocity();
    if (v.SqrMagnitude() <= 0.0001f) {
        body.SetVelocity({});
        return;
    }
    eng::Vec2 slowed = v - v.Normalized() * (0.5f * 0.098f);
    bool flipped = (slowed.x < 0) != (v.x < 0) || (slowed.y < 0) != (v.y < 0);
    body.SetVelocity(flipped ? eng::Vec2{} : slowed);
}

void BM_PhysicsStepBreakShot(benchmark::State& state) {
    eng::Engine engine;
    auto& world = engine.Service<eng::PhysicsWorld2D>();
    Board board = MakeBoard();
    struct Entry {
        eng::Vec2 position;
        float sqrVelocity;
    };
    std::vector<Entry> frame(board.bodies.size());
    int moving = 0;

    for (auto _ : state) {
        state.PauseTiming();
        Rack(board);
        state.ResumeTiming();
        for (int step = 0; step < StepsPerShot; ++step) {
            for (auto* body : board.bodies) ApplyTableFriction(*body);
            world.Simulate();
            for (size_t i = 0; i < board.bodies.size(); ++i)
                frame[i] = {board.bodies[i]->Position(), board.bodies[i]->Velocity().SqrMagnitude()};
            benchmark::DoNotOptimize(frame.data());
        }
        moving = 0;
        for (const auto& entry : frame) moving += entry.sqrVelocity > 0.0001f;
    }
    state.counters["step"] = benchmark::Counter(
        static_cast<double>(StepsPerShot), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["moving_at_end"] = moving;
}

BENCHMARK(BM_PhysicsStepBreakShot)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
