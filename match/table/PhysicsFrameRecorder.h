#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/sound/AudioModel.h"
#include "match/table/PhysicsFramesData.h"
#include "match/table/PuckId.h"

class b2Body;

namespace eng {
class PhysicsWorld2D;
class Rigidbody2D;
}  // namespace eng

namespace carrom {

class HitController;
class PuckIntersectionPrevent;
class PuckPhysics;

// Plays a whole shot out at once, inside the striker's release: the physics is stepped by hand and every
// step becomes a frame of the recording that the replay later shows one per fixed step.
//
// A step: table friction and the pocket capture, then one physics step (whose contacts reach the walls,
// the sound triggers and the pockets), then the frame of positions and squared speeds. Events go to the
// frame recorded last, so an event of step k is shown with frame k-1, a fixed step before the positions
// that follow from it.
class PhysicsFrameRecorder final : public eng::Component {
public:
    static constexpr int MaxFramesCount = 600;

    void SetHitController(HitController& hitController);
    void SetPuckIntersectionPrevent(PuckIntersectionPrevent& prevent);

    void Clear();
    void AddPuck(PuckPhysics& puckPhysics);
    const std::vector<eng::Ref<PuckPhysics>>& Pucks() const { return _puckPhysicsList; }

    // Simulates the shot from the bodies' present state until every body rests or the frame cap is
    // reached, separates pieces left overlapping, and returns the recording (at least one frame).
    PhysicsFramesData Record();
    // How many shots this recorder has played out.
    int ShotsRecorded() const { return _shotsRecorded; }

    void AddAudioEvent(const AudioModel& audioModel);
    void AddHitEvent(std::string puckId);

private:
    // What a step reads and writes of one piece, in the recorder's body order: gathered when a
    // recording starts and again whenever the world's bodies or shapes have changed since, so that the
    // steps walk one array and the physics engine's bodies rather than every piece's components.
    struct SteppedPiece {
        // What every step reads first.
        b2Body* frictionBody;  // the body its friction slows; null without a live one
        float drop;
        bool simulated;        // as last noted
        b2Body* recordedBody;  // the recorded body's own, while it lives
        PuckId id;
        const PuckPhysics* physics;
        const eng::Rigidbody2D* rigidbody;  // the body it is recorded from
    };

    // Gathers the pieces again if the world's bodies changed, and notes which are simulated now.
    void RefreshPieces(const eng::PhysicsWorld2D& world);
    void GatherPieces(const eng::PhysicsWorld2D& world);
    void ManualFixedUpdate(const eng::PhysicsWorld2D& world);
    // Whether any piece it took still moves.
    bool RecordFrame(FrameData& frame, const eng::PhysicsWorld2D& world);
    static bool IsSimulated(const PuckPhysics& physics);

    eng::Ref<HitController> _hitController;
    eng::Ref<PuckIntersectionPrevent> _puckIntersectionPrevent;
    std::vector<eng::Ref<PuckPhysics>> _puckPhysicsList;
    std::vector<SteppedPiece> _stepped;
    std::optional<uint64_t> _steppedAtChange;   // the world's change count they were gathered at
    std::optional<uint64_t> _simulatedAtStamp;  // the activity stamp their `simulated` was read at
    PhysicsFramesData _data;
    FrameData* _currentFrame = nullptr;  // the frame recorded last, in _data; null before the first one
    bool _recording = false;
    int _shotsRecorded = 0;
    // Captures made before this recording's first frame exists.
    std::vector<PuckEventData> _earlyHitEvents;
};

}  // namespace carrom
