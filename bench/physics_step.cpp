// The match scene's own physics world through a break: the match opened as the game opens it, the
// human side's striker released into the opening rosette, and the table's recorder stepping, capturing
// and recording until every piece rests. Beside it, the floor: the same bodies copied into a bare
// physics engine world (same shapes, surfaces, layers, masses and order of creation), stepped with the
// table's friction before each step and the walls' damping after it, and every body read after each
// step as the recording reads it. Each turn opens a fresh match; the two are timed in turns, which one
// goes first alternating, and must end with every piece in the same place, or the run fails.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "bench/BenchRatios.h"
#include "bench/MatchRig.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/table/GameConstants.h"
#include "match/table/PuckFriction.h"
#include "match/table/PuckPhysics.h"
#include "match/table/PuckView.h"
#include "match/table/WallCollision.h"

namespace {

constexpr eng::Vec2 BreakVelocity{-0.3f, 18.0f};

// The match's world copied body by body into a world of the physics engine alone.
class BareTable final : public b2ContactListener {
public:
    BareTable(b2World& source, const std::vector<eng::Ref<carrom::PuckPhysics>>& pucks, float dt,
              int velocityIterations, int positionIterations)
        : _world(source.GetGravity()),
          _dt(dt),
          _velocityIterations(velocityIterations),
          _positionIterations(positionIterations) {
        _world.SetAllowSleeping(source.GetAllowSleeping());
        _world.SetContinuousPhysics(source.GetContinuousPhysics());
        _world.SetContactListener(this);
        std::map<const b2Body*, float> friction;
        for (const auto& puck : pucks)
            if (puck && puck->Rigidbody().NativeBody())
                friction[puck->Rigidbody().NativeBody()] = puck->Friction().Value() * (9.8f / 100);
        // The world lists its bodies and a body its shapes newest first.
        std::vector<b2Body*> bodies;
        for (b2Body* body = source.GetBodyList(); body; body = body->GetNext()) bodies.push_back(body);
        std::reverse(bodies.begin(), bodies.end());
        for (b2Body* body : bodies) {
            b2Body* copy = Copy(*body);
            _copies[body] = copy;
            if (auto it = friction.find(body); it != friction.end()) _pieces.push_back({copy, it->second});
        }
        for (const auto& puck : pucks) _order.push_back(puck ? _copies[puck->Rigidbody().NativeBody()] : nullptr);
        _kept.reserve(_order.size());
    }

    void Step() {
        for (const Piece& piece : _pieces)
            if (piece.body->IsEnabled()) Friction(*piece.body, piece.friction);
        _world.Step(_dt, _velocityIterations, _positionIterations);
        for (const auto& [body, bounciness] : _wallHits)
            body->SetLinearVelocity(bounciness * body->GetLinearVelocity());
        _wallHits.clear();
    }

    // Every enabled piece read, as the recording reads them.
    float Read() const {
        float sink = 0;
        for (const Piece& piece : _pieces)
            if (piece.body->IsEnabled())
                sink += piece.body->GetPosition().x + piece.body->GetLinearVelocity().LengthSquared();
        return sink;
    }

    // The copy of the recorder's `index`th piece.
    const b2Body* PieceAt(size_t index) const { return index < _order.size() ? _order[index] : nullptr; }

    // Where the pieces are now, kept to compare once the steps are over.
    void KeepPlaces() {
        _kept.clear();
        for (const b2Body* body : _order) _kept.push_back(body ? body->GetPosition() : b2Vec2(0, 0));
    }
    // The `index`th piece's kept place.
    b2Vec2 KeptAt(size_t index) const { return index < _kept.size() ? _kept[index] : b2Vec2(0, 0); }

    void BeginContact(b2Contact* contact) override {
        Hit(*contact->GetFixtureA(), *contact->GetFixtureB());
        Hit(*contact->GetFixtureB(), *contact->GetFixtureA());
    }

private:
    struct Piece {
        b2Body* body;
        float friction;
    };

    b2Body* Copy(const b2Body& body) {
        b2BodyDef def;
        def.type = body.GetType();
        def.position = body.GetPosition();
        def.angle = body.GetAngle();
        def.linearVelocity = body.GetLinearVelocity();
        def.angularVelocity = body.GetAngularVelocity();
        def.linearDamping = body.GetLinearDamping();
        def.angularDamping = body.GetAngularDamping();
        def.allowSleep = body.IsSleepingAllowed();
        def.awake = body.IsAwake();
        def.fixedRotation = body.IsFixedRotation();
        def.bullet = body.IsBullet();
        def.enabled = body.IsEnabled();
        def.gravityScale = body.GetGravityScale();
        b2Body* copy = _world.CreateBody(&def);
        std::vector<const b2Fixture*> fixtures;
        for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
        std::reverse(fixtures.begin(), fixtures.end());
        for (const b2Fixture* f : fixtures) {
            b2FixtureDef fixture;
            fixture.shape = f->GetShape();
            fixture.friction = f->GetFriction();
            fixture.restitution = f->GetRestitution();
            fixture.restitutionThreshold = f->GetRestitutionThreshold();
            fixture.density = f->GetDensity();
            fixture.isSensor = f->IsSensor();
            fixture.filter = f->GetFilterData();
            b2Fixture* made = copy->CreateFixture(&fixture);
            // The game's walls slow what bounces off them by their own bounciness, on top of the engine's.
            auto* collider = reinterpret_cast<eng::Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
            if (collider && collider->GetObject().GetComponent<carrom::WallCollision>())
                _walls[made] = collider->Bounciness();
        }
        if (body.GetType() == b2_dynamicBody) {
            b2MassData mass;
            body.GetMassData(&mass);
            copy->SetMassData(&mass);
        }
        return copy;
    }

    void Hit(b2Fixture& wall, b2Fixture& other) {
        auto it = _walls.find(&wall);
        if (it == _walls.end() || other.GetBody()->GetType() != b2_dynamicBody || other.IsSensor()) return;
        _wallHits.emplace_back(other.GetBody(), it->second);
    }

    // The table's sliding friction, as the table applies it: a fixed drop of speed per step.
    static void Friction(b2Body& body, float drop) {
        b2Vec2 v = body.GetLinearVelocity();
        float sqrSpeed = v.LengthSquared();
        if (sqrSpeed <= carrom::GameConstants::MinSqrVelocity) {
            if (v.x != 0 || v.y != 0 || std::signbit(v.x) || std::signbit(v.y)) body.SetLinearVelocity({0, 0});
            return;
        }
        eng::Vec2 velocity{v.x, v.y};
        eng::Vec2 slowed = velocity - velocity / std::sqrt(sqrSpeed) * drop;
        auto same = [](float a, float b) { return (a >= 0) == (b >= 0); };
        body.SetLinearVelocity(same(slowed.x, v.x) && same(slowed.y, v.y) ? b2Vec2(slowed.x, slowed.y) : b2Vec2(0, 0));
    }

    b2World _world;
    float _dt;
    int _velocityIterations, _positionIterations;
    std::map<const b2Body*, b2Body*> _copies;
    std::vector<Piece> _pieces;
    std::vector<b2Body*> _order;
    std::vector<b2Vec2> _kept;
    std::map<const b2Fixture*, float> _walls;
    std::vector<std::pair<b2Body*, float>> _wallHits;
};

// A match opened and played to the human side's first turn, its striker just released into the rosette.
struct Break {
    Break() : rig(carrom::GameMode::Classic, eng::Backend::None, 11, match_bench::Save::Seasoned) {
        rig.pump.Seconds(3);
        std::vector<carrom::PuckView*> views;
        for (const auto& object : rig.engine.Scenes().ActiveScene().RootObjects())
            object->GetComponentsInChildren(views, false);
        carrom::PuckView* striker = nullptr;
        for (carrom::PuckView* view : views)
            if (view->GetObject().Name() == "StrikerView" &&
                (!striker || view->GetTransform().Position().y < striker->GetTransform().Position().y))
                striker = view;
        if (!striker) throw std::logic_error("the match shows no striker");
        striker->SetupPhysicsForTurn(BreakVelocity);
        recorder = &rig.InScene<carrom::PhysicsFrameRecorder>();
    }

    BareTable Bare() {
        auto& world = eng::PhysicsWorld2D::Current();
        return BareTable(world.Native(), recorder->Pucks(), world.FixedDeltaTime(), world.VelocityIterations(),
                         world.PositionIterations());
    }

    match_bench::MatchRig rig;
    carrom::PhysicsFrameRecorder* recorder = nullptr;
};

// How far the floor's pieces end from the recording's: the recording's last frame is taken after it
// parts pieces left touching, so the frame before it is compared with the floor's places kept after as
// many steps.
float Apart(const carrom::PhysicsFramesData& data, const Break& shot, const BareTable& bare) {
    if (data.frames.size() < 2) return std::numeric_limits<float>::infinity();
    const carrom::FrameData& frame = data.frames[data.frames.size() - 2];
    float apart = 0;
    size_t entry = 0;
    const auto& pucks = shot.recorder->Pucks();
    for (size_t i = 0; i < pucks.size(); ++i) {
        if (!pucks[i] || !pucks[i]->IsActiveAndEnabled()) continue;
        const b2Body* body = bare.PieceAt(i);
        if (!body || entry >= frame.pucks.size()) {
            std::fprintf(stderr, "the recorder's piece %zu has no copy on the floor or no recorded place\n", i);
            return std::numeric_limits<float>::infinity();
        }
        eng::Vec2 recorded = frame.pucks[entry++].Position();
        const b2Vec2 kept = bare.KeptAt(i);
        apart = std::max(apart, eng::Vec2::Distance(recorded, {kept.x, kept.y}));
    }
    if (entry != frame.pucks.size()) std::fprintf(stderr, "the recording has pieces the floor does not\n");
    return entry == frame.pucks.size() ? apart : std::numeric_limits<float>::infinity();
}

void BM_MatchWorldBreak(benchmark::State& state) {
    std::vector<double> recordings, floors, ratios;
    float worst = 0;
    size_t frames = 0;
    bool recordFirst = true;
    for (auto _ : state) {
        Break shot;
        BareTable bare = shot.Bare();
        double recording = 0, floor = 0;
        carrom::PhysicsFramesData data;
        auto timeRecording = [&] {
            double start = bench::ThreadSeconds();
            data = shot.recorder->Record();
            recording = bench::ThreadSeconds() - start;
        };
        // The floor takes as many steps as the recording, one per frame, and keeps its places after the
        // last but one, where the recording's frame before the separation stands.
        auto timeFloor = [&](size_t steps) {
            float sink = 0;
            double start = bench::ThreadSeconds();
            for (size_t step = 0; step < steps; ++step) {
                bare.Step();
                sink += bare.Read();
                if (step + 2 == steps) bare.KeepPlaces();
            }
            floor = bench::ThreadSeconds() - start;
            benchmark::DoNotOptimize(sink);
        };
        if (recordFirst) {
            timeRecording();
            timeFloor(data.frames.size());
        } else {
            // The floor goes first, so it is told the length the recording of this very break had.
            if (frames == 0) {
                Break probe;
                frames = probe.recorder->Record().frames.size();
            }
            timeFloor(frames);
            timeRecording();
        }
        recordFirst = !recordFirst;
        if (frames != 0 && data.frames.size() != frames) {
            state.SkipWithError("the breaks of two fresh matches took different numbers of steps");
            return;
        }
        frames = data.frames.size();
        worst = std::max(worst, Apart(data, shot, bare));
        if (!(worst <= 1e-5f)) {
            state.SkipWithError(("the match's world and the floor end " + std::to_string(worst) + " apart").c_str());
            return;
        }
        recordings.push_back(recording);
        floors.push_back(floor);
        ratios.push_back(recording / floor);
    }
    bench::ReportPair(state, bench::Median(recordings), bench::Median(floors), bench::Median(ratios));
    state.counters["steps"] = static_cast<double>(frames);
    state.counters["ends_apart"] = worst;
}

BENCHMARK(BM_MatchWorldBreak)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

int main(int argc, char** argv) {
    return bench::Main(
        argc, argv, {bench::Paired("match world break: recording / physics engine alone", "BM_MatchWorldBreak", 1.05)});
}
