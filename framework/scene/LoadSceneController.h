#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/di/Resolver.h"
#include "framework/extras/IRoutineRunner.h"
#include "framework/scene/ILoadSceneController.h"

namespace carrom {

// Drives the engine's asynchronous scene loads on a runner that outlives scenes, so a load survives the
// unloading of the scene that asked for it. Loads keep no state between them; two loads started in a row
// run side by side.
//
// A load the engine reports as failed (an unknown scene, a scene whose building throws) ends the task
// with a SceneLoadException instead of leaving it pending for ever; so does a progress callback that
// throws.
class LoadSceneController final : public ILoadSceneController {
public:
    // The load progress at which the engine has loaded a scene's data.
    static constexpr float SceneLoadedProgressOfEngine = 0.9f;

    explicit LoadSceneController(std::shared_ptr<IRoutineRunner> routineRunner);
    static std::shared_ptr<LoadSceneController> Create(eng::Resolver& resolver);

    eng::Event<>& OnLoadStart() override { return _onLoadStart; }
    eng::Task<> LoadAsync(const std::string& name, eng::LoadSceneMode mode) override;
    eng::Task<> LoadAsync(const std::string& name, eng::LoadSceneMode mode,
                          std::function<void(float)> onProgress) override;

private:
    eng::Event<> _onLoadStart;
    std::shared_ptr<IRoutineRunner> _routineRunner;
};

}  // namespace carrom
