#include "match/table/PhysicsFrameRecorder.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/table/AudioModelName.h"
#include "match/table/GameConstants.h"
#include "match/table/HitController.h"
#include "match/table/PuckFriction.h"
#include "match/table/PuckIntersectionPrevent.h"
#include "match/table/PuckPhysics.h"

namespace carrom {

void PhysicsFrameRecorder::Clear() {
    _puckPhysicsList.clear();
    _steppedAtChange.reset();
}

void PhysicsFrameRecorder::AddPuck(PuckPhysics& puckPhysics) {
    _puckPhysicsList.emplace_back(puckPhysics);
    _steppedAtChange.reset();
}

bool PhysicsFrameRecorder::IsSimulated(const PuckPhysics& physics) {
    // The object's state, not PuckPhysics::IsActive: a captured piece is still stepped and recorded.
    return physics.IsActiveAndEnabled();
}

PhysicsFramesData PhysicsFrameRecorder::Record() {
    // The world only ever advances when told to, so there is no automatic stepping to switch off.
    auto& world = eng::PhysicsWorld2D::Current();
    _data = PhysicsFramesData{};
    // Events point into the last frame, so the frames must never move while the shot is recorded.
    _data.frames.reserve(MaxFramesCount);
    _currentFrame = nullptr;
    _earlyHitEvents.clear();
    _recording = true;
    _steppedAtChange.reset();
    ++_shotsRecorded;
    // Pieces come to rest when they stop sliding, but may still turn; a spin kept from the last shot
    // would rub off on the first contact of this one.
    for (const auto& ref : _puckPhysicsList) {
        PuckPhysics* physics = ref.Get();
        if (physics && IsSimulated(*physics)) physics->Rigidbody().SetAngularVelocity(0);
    }

    while (true) {
        ManualFixedUpdate(world);
        world.Simulate();
        FrameData& frame = _data.frames.emplace_back();
        const bool moving = RecordFrame(frame, world);
        _currentFrame = &frame;
        if (_data.frames.size() == 1) {
            // A capture made before the first frame still has to reach the rules, or the piece would
            // leave play unnoticed; its sounds are simply lost.
            for (auto& event : _earlyHitEvents) frame.hitEvents.push_back(std::move(event));
            _earlyHitEvents.clear();
        }
        if (!moving || static_cast<int>(_data.frames.size()) >= MaxFramesCount) break;
    }

    if (_puckIntersectionPrevent) _puckIntersectionPrevent->FixIntersections(_puckPhysicsList);
    // The last frame is taken again after the separation; it keeps the events it was given.
    FrameData& last = _data.frames.back();
    FrameData again;
    RecordFrame(again, world);
    again.audioEvents = std::move(last.audioEvents);
    again.hitEvents = std::move(last.hitEvents);
    last = std::move(again);
    _currentFrame = &last;

    _recording = false;
    _currentFrame = nullptr;
    return std::exchange(_data, PhysicsFramesData{});
}

void PhysicsFrameRecorder::RefreshPieces(const eng::PhysicsWorld2D& world) {
    if (_steppedAtChange != world.ShapeChanges()) GatherPieces(world);
    // Read again only when some component or object anywhere changed its state since they were read.
    if (_simulatedAtStamp == eng::Component::ActivityStamp()) return;
    for (SteppedPiece& piece : _stepped) piece.simulated = IsSimulated(*piece.physics);
    _simulatedAtStamp = eng::Component::ActivityStamp();
}

void PhysicsFrameRecorder::GatherPieces(const eng::PhysicsWorld2D& world) {
    _stepped.clear();
    _simulatedAtStamp.reset();
    for (const auto& ref : _puckPhysicsList) {
        const PuckPhysics* physics = ref.Get();
        if (!physics) continue;
        eng::Rigidbody2D* slowed = physics->Friction().Body();
        const eng::Rigidbody2D& recorded = physics->Rigidbody();
        _stepped.push_back({.frictionBody = slowed ? slowed->LiveNativeBody() : nullptr,
                            .drop = physics->Friction().StepDrop(),
                            .simulated = false,
                            .recordedBody = recorded.LiveNativeBody(),
                            .id = PuckId(physics->GetObject().Name()),
                            .physics = physics,
                            .rigidbody = &recorded});
    }
    _steppedAtChange = world.ShapeChanges();
}

void PhysicsFrameRecorder::ManualFixedUpdate(const eng::PhysicsWorld2D& world) {
    RefreshPieces(world);
    for (const SteppedPiece& piece : _stepped)
        if (piece.frictionBody && piece.simulated) PuckFriction::Slow(*piece.frictionBody, piece.drop);
    if (_hitController) _hitController->ManualFixedUpdate();
}

bool PhysicsFrameRecorder::RecordFrame(FrameData& frame, const eng::PhysicsWorld2D& world) {
    // The step's listeners may have disabled, removed or refiltered bodies.
    RefreshPieces(world);
    frame.pucks.reserve(_stepped.size());
    bool moving = false;
    for (const SteppedPiece& piece : _stepped) {
        if (!piece.simulated) continue;
        PuckPhysicsData& entry = frame.pucks.emplace_back();
        entry.id = piece.id;
        if (const b2Body* body = piece.recordedBody) {
            const b2Vec2& position = body->GetPosition();
            const b2Vec2& velocity = body->GetLinearVelocity();
            entry.x = position.x;
            entry.y = position.y;
            entry.sqrVelocity = eng::Vec2{velocity.x, velocity.y}.SqrMagnitude();
        } else {
            const eng::Vec2 position = piece.rigidbody->Position();
            entry.x = position.x;
            entry.y = position.y;
            entry.sqrVelocity = piece.rigidbody->Velocity().SqrMagnitude();
        }
        moving |= entry.sqrVelocity > GameConstants::MinSqrVelocity;
    }
    return moving;
}

void PhysicsFrameRecorder::AddAudioEvent(const AudioModel& audioModel) {
    // Before the first frame of a recording (or outside one) there is no frame to carry it.
    if (!_currentFrame) return;
    _currentFrame->audioEvents.push_back(AudioModelName(audioModel));
}

void PhysicsFrameRecorder::AddHitEvent(std::string puckId) {
    if (_currentFrame) {
        _currentFrame->hitEvents.emplace_back(std::move(puckId));
    } else if (_recording) {
        _earlyHitEvents.emplace_back(std::move(puckId));
    }
}

void PhysicsFrameRecorder::SetHitController(HitController& hitController) {
    _hitController = hitController;
}

void PhysicsFrameRecorder::SetPuckIntersectionPrevent(PuckIntersectionPrevent& prevent) {
    _puckIntersectionPrevent = prevent;
}

}  // namespace carrom
