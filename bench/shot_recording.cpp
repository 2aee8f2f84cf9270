// A full break shot recorded as the match records it: the table built by its builder with the shipped
// editor values, the 19 pieces of the classic rosette, the striker released at full force from the
// baseline, and the recorder stepping, capturing and recording frame by frame until everything rests.
// Beside it, the same steps through the engine's world without the recording, and the floor: the same
// table built straight in the physics engine from the same configuration and stepped alone, with the
// table's friction and the walls' damping done by hand. All three must end with the pieces in the same
// places; the recording and the world's step are printed as ratios to the floor.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchRatios.h"
#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/table/ArrangementConfig.h"
#include "match/table/GameConstants.h"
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

constexpr eng::Vec2 StrikerStart{0.1f, -2.6f};
constexpr eng::Vec2 StrikerVelocity{-0.3f, 18.0f};
constexpr eng::Vec2 OtherStrikerPlace{0, 2.6f};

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
        player = &strikers.BuildView(&sides, "StrikerView", PuckType::Striker, StrikerStart);
        auto& opponent = strikers.BuildView(&sides, "StrikerView", PuckType::Striker, OtherStrikerPlace);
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
        player->GetTransform().SetPosition({StrikerStart.x, StrikerStart.y, 0});
        player->SetupPhysicsForTurn(StrikerVelocity);
    }

    eng::Engine engine;
    eng::FramePump pump{engine};
    carrom::TableConfig config;
    carrom::PuckView* player = nullptr;
    carrom::TableParts table;
    std::optional<eng::Template> arrangement;
};

// The break in the physics engine alone: bodies, shapes, layers and surfaces as the table's
// configuration gives them, made in the order the table makes them (pockets and their cups, walls,
// pieces, the two strikers), racked the way the table racks them, and stepped with the table's
// friction before each step and the walls' damping after it.
class Box2DBreak final : public b2ContactListener {
public:
    Box2DBreak() : world(b2Vec2(0, 0)) {
        world.SetAllowSleeping(false);
        world.SetContinuousPhysics(true);
        world.SetContactListener(this);
        const float half = config.boardHalfSize;
        const float corner = half - config.pocketInset;
        const b2Vec2 pockets[] = {{-corner, -corner}, {corner, -corner}, {corner, corner}, {-corner, corner}};
        for (const b2Vec2& at : pockets) {
            b2Body& pocket = Static(at);
            b2CircleShape trigger;
            trigger.m_radius = config.pocketTriggerRadius;
            AddShape(pocket, trigger, {}, 0, true);
            b2Body& cup = Static(at);
            const int segments = 16;
            for (int i = 0; i < segments; ++i) {
                auto point = [&](int k) {
                    float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(k % segments) / segments;
                    return b2Vec2(config.pocketCupRadius * std::cos(angle), config.pocketCupRadius * std::sin(angle));
                };
                b2EdgeShape edge;
                edge.SetTwoSided(point(i), point(i + 1));
                AddShape(cup, edge, {1.0f, 0.0f}, config.pocketCupLayer, false);
            }
        }
        const b2Vec2 corners[] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
        for (int i = 0; i < 4; ++i) {
            b2Body& wall = Static({0, 0});
            b2EdgeShape edge;
            edge.SetTwoSided(corners[i], corners[(i + 1) % 4]);
            AddShape(wall, edge, config.wallMaterial, 0, false).GetUserData().pointer = WallMark;
        }
        for (const auto& piece : Rosette().pucks) AddPiece({piece.x, piece.y}, config.piece);
        striker = AddPiece(StrikerStart, config.striker);
        AddPiece(OtherStrikerPlace, config.striker)->SetEnabled(false);
    }

    // Back to the opening: each piece's shape taken off, the piece put back at rest, the shape made
    // again; then the striker placed and released.
    void Rack() {
        for (Piece& piece : pieces) {
            if (piece.body == striker || !piece.body->IsEnabled()) continue;
            Replace(piece, piece.start);
        }
        for (Piece& piece : pieces)
            if (piece.body == striker) Replace(piece, StrikerStart);
        striker->SetLinearVelocity({StrikerVelocity.x, StrikerVelocity.y});
    }

    void Step() {
        for (Piece& piece : pieces)
            if (piece.body->IsEnabled()) Friction(*piece.body, piece.tableFriction);
        world.Step(0.02f, 8, 3);
        for (b2Body* body : _wallHits)
            body->SetLinearVelocity(config.wallMaterial.bounciness * body->GetLinearVelocity());
        _wallHits.clear();
    }

    void BeginContact(b2Contact* contact) override {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        if (a->GetUserData().pointer == WallMark && b->GetBody()->GetType() == b2_dynamicBody)
            _wallHits.push_back(b->GetBody());
        if (b->GetUserData().pointer == WallMark && a->GetBody()->GetType() == b2_dynamicBody)
            _wallHits.push_back(a->GetBody());
    }

    struct Piece {
        b2Body* body;
        eng::Vec2 start;
        const carrom::TableConfig::Body* settings;
        float tableFriction;
    };

    carrom::TableConfig config;
    b2World world;
    std::vector<Piece> pieces;
    b2Body* striker = nullptr;

private:
    static constexpr uintptr_t WallMark = 1;

    b2Body& Static(b2Vec2 at) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = at;
        return *world.CreateBody(&def);
    }

    b2Fixture& AddShape(b2Body& body, const b2Shape& shape, carrom::TableConfig::Material material, int layer,
                        bool sensor) {
        b2FixtureDef def;
        def.shape = &shape;
        def.friction = material.friction;
        def.restitution = material.bounciness;
        def.restitutionThreshold = 1.0f;
        def.density = 1.0f;
        def.isSensor = sensor;
        def.filter.categoryBits = static_cast<uint16>(1u << layer);
        // Captured pieces (the hit layer) meet only the cups, and the cups nothing else.
        uint32_t mask = 0xFFFF;
        if (layer == config.pocketCupLayer)
            mask = 1u << config.hitLayer;
        else
            mask &= ~(1u << config.pocketCupLayer);
        def.filter.maskBits = static_cast<uint16>(mask);
        return *body.CreateFixture(&def);
    }

    b2Body* AddPiece(eng::Vec2 at, const carrom::TableConfig::Body& settings) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {at.x, at.y};
        def.linearDamping = settings.linearDamping;
        def.angularDamping = settings.angularDamping;
        def.bullet = settings.bullet;
        def.allowSleep = false;
        b2Body* body = world.CreateBody(&def);
        pieces.push_back({body, at, &settings, settings.tableFriction});
        AddCircle(pieces.back());
        return body;
    }

    void AddCircle(const Piece& piece) {
        b2CircleShape circle;
        circle.m_radius = piece.settings->radius;
        AddShape(*piece.body, circle, piece.settings->material, config.pieceLayer, false);
        // The shape at unit density gives the inertia's shape; the mass is the configuration's.
        piece.body->ResetMassData();
        b2MassData data;
        piece.body->GetMassData(&data);
        data.I *= piece.settings->mass / data.mass;
        data.mass = piece.settings->mass;
        piece.body->SetMassData(&data);
    }

    void Replace(Piece& piece, eng::Vec2 at) {
        piece.body->SetEnabled(false);
        piece.body->DestroyFixture(piece.body->GetFixtureList());
        piece.body->SetTransform({at.x, at.y}, 0);
        piece.body->SetEnabled(true);
        AddCircle(piece);
        piece.body->SetLinearVelocity({0, 0});
        piece.body->SetAngularVelocity(0);
    }

    // The table's sliding friction, as the table applies it: a fixed drop of speed per step.
    static void Friction(b2Body& body, float friction) {
        b2Vec2 v = body.GetLinearVelocity();
        float sqrSpeed = v.LengthSquared();
        if (sqrSpeed <= carrom::GameConstants::MinSqrVelocity) {
            body.SetLinearVelocity({0, 0});
            return;
        }
        float speed = std::sqrt(sqrSpeed);
        eng::Vec2 direction{v.x / speed, v.y / speed};
        eng::Vec2 slowed = eng::Vec2{v.x, v.y} - direction * (friction * (9.8f / 100));
        bool turned = (slowed.x >= 0) != (v.x >= 0) || (slowed.y >= 0) != (v.y >= 0);
        body.SetLinearVelocity(turned ? b2Vec2(0, 0) : b2Vec2(slowed.x, slowed.y));
    }

    std::vector<b2Body*> _wallHits;
};

// Where each piece of the board is, by the piece's place in the floor's list.
using Places = std::vector<eng::Vec2>;

size_t FloorIndex(const Box2DBreak& bare, const std::string& id) {
    if (id == "StrikerView") return bare.pieces.size() - 2;
    const auto& rosette = Rosette().pucks;
    for (size_t i = 0; i < rosette.size(); ++i)
        if (rosette[i].name == id) return i;
    return bare.pieces.size();
}

float Apart(const Places& a, const Places& b) {
    if (a.size() != b.size()) return std::numeric_limits<float>::infinity();
    float apart = 0;
    for (size_t i = 0; i < a.size(); ++i) apart = std::max(apart, eng::Vec2::Distance(a[i], b[i]));
    return apart;
}

Places FloorPlaces(const Box2DBreak& bare) {
    Places places;
    for (const auto& piece : bare.pieces)
        if (piece.body->IsEnabled()) places.push_back({piece.body->GetPosition().x, piece.body->GetPosition().y});
    return places;
}

// The engine's bodies in the floor's order; a piece the floor lacks leaves a place the floor cannot match.
Places WorldPlaces(const Box2DBreak& bare, const std::vector<eng::Ref<carrom::PuckPhysics>>& bodies) {
    Places places(bare.pieces.size() - 1, {std::numeric_limits<float>::infinity(), 0});
    for (const auto& body : bodies) {
        if (!body->IsActiveAndEnabled()) continue;
        size_t index = FloorIndex(bare, body->GetObject().Name());
        if (index >= places.size()) return {};
        places[index] = body->Rigidbody().Position();
    }
    return places;
}

Places RecordedPlaces(const Box2DBreak& bare, const carrom::FrameData& frame) {
    Places places(bare.pieces.size() - 1, {std::numeric_limits<float>::infinity(), 0});
    for (const auto& entry : frame.pucks) {
        size_t index = FloorIndex(bare, entry.id);
        if (index >= places.size()) return {};
        places[index] = entry.Position();
    }
    return places;
}

// How far apart the pieces are after the recording's steps and after the same steps in the physics
// engine alone, each from a fresh table; and the number of steps. The recording's last frame is taken
// after it parts pieces left touching, so the frame before it is the one compared.
std::pair<float, size_t> EndsApart() {
    carrom::PhysicsFramesData data;
    {
        BreakTable board;
        board.Rack();
        data = board.table.recorder->Record();
    }
    Box2DBreak bare;
    bare.Rack();
    if (data.frames.size() < 2) return {std::numeric_limits<float>::infinity(), data.frames.size()};
    for (size_t step = 0; step + 1 < data.frames.size(); ++step) bare.Step();
    return {Apart(RecordedPlaces(bare, data.frames[data.frames.size() - 2]), FloorPlaces(bare)), data.frames.size()};
}

// A floor that plays a different shot would measure nothing.
bool FloorAgrees(benchmark::State& state, float apart) {
    if (apart <= 1e-5f) return true;
    state.SkipWithError(("the two tables end " + std::to_string(apart) + " apart").c_str());
    return false;
}

// The steps of a shot through the engine's world, without the recording: friction, the step and a read
// of every body, as the recording does them.
float StepWorld(const std::vector<eng::Ref<carrom::PuckPhysics>>& bodies, size_t frames) {
    auto& world = eng::PhysicsWorld2D::Current();
    float sink = 0;
    for (size_t step = 0; step < frames; ++step) {
        for (const auto& body : bodies)
            if (body->IsActiveAndEnabled()) body->Friction().ManualUpdate();
        world.Simulate();
        for (const auto& body : bodies)
            if (body->IsActiveAndEnabled()) sink += body->Rigidbody().Position().x + body->Rigidbody().Velocity().y;
    }
    return sink;
}

// The same steps in the physics engine alone, with the same reads.
float StepBare(Box2DBreak& bare, size_t frames) {
    float sink = 0;
    for (size_t step = 0; step < frames; ++step) {
        bare.Step();
        for (const auto& piece : bare.pieces)
            if (piece.body->IsEnabled())
                sink += piece.body->GetPosition().x + piece.body->GetLinearVelocity().LengthSquared();
    }
    return sink;
}

// Every shot is played on a table made for it. A table racked again keeps its broad phase and the
// striker's contacts from the shot before, in an order the floor would have to copy step by step, and
// the physics engine's answer depends on that order: racked tables soon play shots apart by a tenth of
// a unit, and a floor that plays another shot measures another workload. Fresh tables play the same
// shot to the last bit. Making them is not timed.
void BM_RecordBreakShot(benchmark::State& state) {
    double steps = 0;
    size_t lastFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<BreakTable> board(std::in_place);
        board->Rack();
        state.ResumeTiming();

        carrom::PhysicsFramesData data = board->table.recorder->Record();

        state.PauseTiming();
        lastFrames = data.frames.size();
        steps += static_cast<double>(lastFrames);
        benchmark::DoNotOptimize(data);
        data = {};  // freeing the recording is the caller's cost, not the recorder's
        board.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(lastFrames);
    state.counters["step"] = benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The same steps of the same break without the recording: friction, the physics step and a read of
// every body, no capture, no frames. What the recording adds is the difference.
void BM_WorldStepsOfTheBreakShot(benchmark::State& state) {
    auto [apart, frames] = EndsApart();
    if (!FloorAgrees(state, apart)) return;
    float sink = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<BreakTable> board(std::in_place);
        board->Rack();
        state.ResumeTiming();
        sink += StepWorld(board->table.recorder->Pucks(), frames);
        benchmark::DoNotOptimize(sink);
        state.PauseTiming();
        board.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["step"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The floor: the same steps in the physics engine alone, with the same reads.
void BM_Box2DStepsOfTheBreakShot(benchmark::State& state) {
    auto [apart, frames] = EndsApart();
    if (!FloorAgrees(state, apart)) return;
    float sink = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<Box2DBreak> bare(std::in_place);
        bare->Rack();
        state.ResumeTiming();
        sink += StepBare(*bare, frames);
        benchmark::DoNotOptimize(sink);
        state.PauseTiming();
        bare.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["ends_apart"] = apart;
    state.counters["step"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The three in turns, each shot on its own fresh table and timed alone: the ratios of each turn's times,
// whose medians do not move with the load of the rest of the machine. Every turn checks that the world's
// steps and the floor's end with every piece in the same place and that the recording took as many
// steps, so a ratio never compares two different shots.
void BM_PairedBreakShots(benchmark::State& state) {
    auto [apart, frames] = EndsApart();
    if (!FloorAgrees(state, apart)) return;
    std::vector<double> recordRatios;
    std::vector<double> stepRatios;
    std::vector<double> recordTimes, floorTimes, stepTimes;
    float sink = 0;
    float worstApart = 0;
    for (auto _ : state) {
        double recording = 0;
        size_t recorded = 0;
        {
            BreakTable board;
            board.Rack();
            double start = bench::ThreadSeconds();
            carrom::PhysicsFramesData data = board.table.recorder->Record();
            recording = bench::ThreadSeconds() - start;
            recorded = data.frames.size();
            benchmark::DoNotOptimize(data);
        }
        Box2DBreak bare;
        bare.Rack();
        double start = bench::ThreadSeconds();
        sink += StepBare(bare, frames);
        double floor = bench::ThreadSeconds() - start;

        double stepping = 0;
        Places stepped;
        {
            BreakTable board;
            board.Rack();
            start = bench::ThreadSeconds();
            sink += StepWorld(board.table.recorder->Pucks(), frames);
            stepping = bench::ThreadSeconds() - start;
            stepped = WorldPlaces(bare, board.table.recorder->Pucks());
        }
        benchmark::DoNotOptimize(sink);

        worstApart = std::max(worstApart, Apart(stepped, FloorPlaces(bare)));
        if (recorded != frames || !FloorAgrees(state, worstApart)) {
            if (recorded != frames) state.SkipWithError("the recording took another number of steps");
            return;
        }
        recordRatios.push_back(recording / floor);
        stepRatios.push_back(stepping / floor);
        recordTimes.push_back(recording);
        floorTimes.push_back(floor);
        stepTimes.push_back(stepping);
    }
    bench::ReportPair(state, bench::Median(recordTimes), bench::Median(floorTimes), bench::Median(recordRatios),
                      "record_");
    bench::ReportPair(state, bench::Median(stepTimes), bench::Median(floorTimes), bench::Median(stepRatios), "step_");
    state.counters["ends_apart"] = worstApart;
}

BENCHMARK(BM_RecordBreakShot)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_WorldStepsOfTheBreakShot)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Box2DStepsOfTheBreakShot)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PairedBreakShots)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    // The ratios come from the paired runs; the three alone give each one's own time.
    return bench::Main(
        argc, argv,
        {bench::Paired("break recording / physics engine alone", "BM_PairedBreakShots", 1.05, "record_"),
         bench::Paired("break world step / physics engine alone", "BM_PairedBreakShots", 1.05, "step_")});
}
