#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/sound/AudioModel.h"
#include "match/table/PhysicsFramesData.h"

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
    void ManualFixedUpdate();
    void RecordFrame(FrameData& frame);
    static bool IsSimulated(const PuckPhysics& physics);

    eng::Ref<HitController> _hitController;
    eng::Ref<PuckIntersectionPrevent> _puckIntersectionPrevent;
    std::vector<eng::Ref<PuckPhysics>> _puckPhysicsList;
    PhysicsFramesData _data;
    FrameData* _currentFrame = nullptr;  // the frame recorded last, in _data; null before the first one
    bool _recording = false;
    int _shotsRecorded = 0;
    // Captures made before this recording's first frame exists.
    std::vector<PuckEventData> _earlyHitEvents;
};

}  // namespace carrom
