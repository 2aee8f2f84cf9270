/*
 * Turns scene loads that the engine only lets one poll into tasks that can be awaited. LoadAsync
 * packs its arguments and a completion source into a LoadRequest, starts LoadRoutine on the
 * routine runner and returns the source's task. The routine raises the start event, asks the
 * engine to load and polls until it settles the source with a result or an exception.
 */
#include "framework/scene/LoadSceneController.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/Frames.h"
#include "framework/scene/SceneLoadException.h"

namespace carrom {
namespace {

// What one load needs, passed by value into the coroutine so that it outlives the LoadAsync call.
struct LoadRequest {
    std::string name;
    eng::LoadSceneMode mode;
    std::function<void(float)> onProgress;
    eng::CompletionSource<> done;
};

void ThrowIfFailed(const eng::SceneLoadOperation& operation) {
    if (operation.Failed()) throw SceneLoadException(operation.SceneName(), operation.Error());
}

// Its first step runs inside LoadAsync; after that one check per frame.
eng::Task<> LoadRoutine(eng::LifetimeOwner host, eng::Event<>* onLoadStart, LoadRequest request) {
    try {
        onLoadStart->Raise();
        auto operation = eng::Engine::Current().Scenes().LoadSceneAsync(request.name, request.mode);
        request.onProgress(0);
        float lastProgress = 0;
        for (;;) {
            ThrowIfFailed(*operation);
            float progress = operation->Progress();
            // Polls of 0, 0.3, 0.3 and 0.5 give the callback just 0.3 and 0.5 after the initial 0.
            if (progress > lastProgress) {
                lastProgress = progress;
                request.onProgress(progress);
            }
            co_await eng::NextFrameAsync(host);
            ThrowIfFailed(*operation);
            // Progress that goes from 0.6 to 0.9 during the wait is reported as 1, with no 0.9
            // before it.
            if (operation->Progress() >= LoadSceneController::SceneLoadedProgressOfEngine) {
                // Comes before the result is set, so a callback that throws here can still fail
                // the task.
                request.onProgress(1);
                request.done.TrySetResult();
                co_return;
            }
        }
    } catch (...) {
        request.done.TrySetException(std::current_exception());
    }
}

}  // namespace

LoadSceneController::LoadSceneController(std::shared_ptr<IRoutineRunner> routineRunner)
    : _routineRunner(std::move(routineRunner)) {
    if (!_routineRunner) throw std::invalid_argument("the scene loader needs a routine runner");
}

std::shared_ptr<LoadSceneController> LoadSceneController::Create(eng::Resolver& resolver) {
    return std::make_shared<LoadSceneController>(resolver.Get<IRoutineRunner>());
}

eng::Task<> LoadSceneController::LoadAsync(const std::string& name, eng::LoadSceneMode mode) {
    return LoadAsync(name, mode, [](float) {});
}

eng::Task<> LoadSceneController::LoadAsync(const std::string& name, eng::LoadSceneMode mode,
                                           std::function<void(float)> onProgress) {
    if (!onProgress) throw std::invalid_argument("LoadAsync needs a progress callback");
    LoadRequest request{name, mode, std::move(onProgress), {}};
    // Taken before request is moved into the lambda below.
    eng::Task<> task = request.done.Task();
    // Points into this controller, which must therefore still exist when the routine takes its
    // first step; later steps do not use it.
    eng::Event<>* onLoadStart = &_onLoadStart;
    eng::Forget(
        _routineRunner->StartRoutine([request = std::move(request), onLoadStart](eng::LifetimeOwner host) mutable {
            return LoadRoutine(std::move(host), onLoadStart, std::move(request));
        }));
    return task;
}

}  // namespace carrom
