#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Event.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/Task.h"
#include "framework/sound/AudioModel.h"
#include "match/table/PhysicsFramesData.h"

namespace carrom {

class PuckView;
class TableController;
class VelocitySoundController;

// Replays a recorded shot on the piece views, one recorded frame per fixed step of the frame loop, so
// the shot plays at the speed it was simulated. The bodies stay where the simulation left them.
class PhysicsFramePlayer final : public eng::Component {
public:
    static constexpr double TailMilliseconds = 500;
    using PuckEventDelegate = eng::Event<PuckView&>;

    // Once per recorded capture, with the captured piece's view, after that frame's moves and sounds.
    PuckEventDelegate OnHitEvent;

    void SetVelocitySoundController(VelocitySoundController& controller);
    void SetAudioModelList(std::vector<std::shared_ptr<const AudioModel>> audioModels) {
        _audioModelList = std::move(audioModels);
    }
    void SetTableController(TableController& tableController);

    // Plays the recording and ends half a second after its last frame; at once for an empty recording,
    // and at once, quietly, when `ct` is cancelled. One replay at a time.
    eng::Task<> WaitPlay(PhysicsFramesData physicsFramesData, eng::CancellationToken ct);

    bool IsPlaying() const { return _physicsFramesData.has_value(); }
    int FrameIndex() const { return _frameIndex; }

protected:
    void OnFixedUpdate() override;

private:
    void PlayFrame(const FrameData& frame);

    eng::Ref<VelocitySoundController> _velocitySoundController;
    std::vector<std::shared_ptr<const AudioModel>> _audioModelList;
    eng::Ref<TableController> _tableController;
    std::optional<PhysicsFramesData> _physicsFramesData;
    int _frameIndex = 0;
    std::optional<eng::CompletionSource<>> _taskCompletionSource;
    eng::CancellationToken _cancellationToken;
};

}  // namespace carrom
