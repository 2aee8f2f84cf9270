#include "match/table/PhysicsFramePlayer.h"

#include "engine/core/SceneObject.h"
#include "engine/tasks/Frames.h"
#include "framework/extras/TaskExtensions.h"
#include "framework/sound/SoundManager.h"
#include "match/table/AudioModelName.h"
#include "match/table/PuckView.h"
#include "match/table/TableController.h"
#include "match/table/VelocitySoundController.h"

namespace carrom {

namespace {

// A wait that ends quietly the moment `ct` fires. A token that can never fire leaves nothing to race, and
// awaiting the task alone lets a wait that is dropped with this component drop the replay too, where the
// race would keep it waiting for ever.
eng::Task<> UntilDoneOrCancelled(eng::Task<> task, const eng::CancellationToken& ct) {
    if (!ct.CanBeCanceled()) return task;
    return TaskExtensions::WithFastCancellationSafe(std::move(task), ct);
}

}  // namespace

eng::Task<> PhysicsFramePlayer::WaitPlay(PhysicsFramesData physicsFramesData, eng::CancellationToken ct) {
    if (physicsFramesData.frames.empty()) co_return;
    _physicsFramesData = std::move(physicsFramesData);
    _cancellationToken = ct;
    _frameIndex = 0;
    _taskCompletionSource.emplace();
    eng::Task<> finished = _taskCompletionSource->Task();
    // Nothing of this component is touched after the first wait: it may be gone by then, and the waits
    // tied to it (the finish source, the tail) are dropped with it.
    eng::LifetimeOwner owner(this);

    co_await UntilDoneOrCancelled(std::move(finished), ct);
    if (ct.IsCancellationRequested()) co_return;
    // The tail also ends the moment the token fires, not at the next frame's check.
    co_await UntilDoneOrCancelled(eng::DelayAsync(owner, TailMilliseconds), ct);
}

void PhysicsFramePlayer::OnFixedUpdate() {
    if (!_physicsFramesData || _cancellationToken.IsCancellationRequested()) return;
    if (_frameIndex < static_cast<int>(_physicsFramesData->frames.size())) {
        PlayFrame(_physicsFramesData->frames[static_cast<size_t>(_frameIndex)]);
        return;
    }
    _physicsFramesData.reset();
    _frameIndex = 0;
    if (!_taskCompletionSource) return;
    // The waiting replay resumes inside the completion; keep the source alive until it returns.
    eng::CompletionSource<> source = *_taskCompletionSource;
    _taskCompletionSource.reset();
    source.TrySetResult();
}

void PhysicsFramePlayer::PlayFrame(const FrameData& frame) {
    TableController* table = _tableController.Get();
    VelocitySoundController* velocitySound = _velocitySoundController.Get();
    for (const auto& entry : frame.pucks) {
        PuckView* view = table ? table->FindPuckViewById(entry.id) : nullptr;
        if (!view) continue;
        view->GetTransform().SetPosition({entry.x, entry.y, 0});
        if (velocitySound) velocitySound->ManualUpdate(entry);
    }
    for (const auto& name : frame.audioEvents) {
        for (const auto& audioModel : _audioModelList) {
            if (!audioModel || AudioModelName(*audioModel) != name) continue;
            SoundManager::Play(*audioModel, 1);
            break;
        }
    }
    for (const auto& hit : frame.hitEvents)
        if (PuckView* view = table ? table->FindPuckViewById(hit.puckId) : nullptr) OnHitEvent.Raise(*view);
    ++_frameIndex;
}

void PhysicsFramePlayer::SetVelocitySoundController(VelocitySoundController& controller) {
    _velocitySoundController = controller;
}

void PhysicsFramePlayer::SetTableController(TableController& tableController) {
    _tableController = tableController;
}

}  // namespace carrom
