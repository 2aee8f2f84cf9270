#pragma once
#include <functional>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/reactive/Event.h"
#include "engine/tasks/Task.h"

namespace carrom {

// Every change of scene goes through here.
class ILoadSceneController {
public:
    virtual ~ILoadSceneController() = default;

    // Raised at the start of every load, inside LoadAsync, before the engine is asked to load.
    virtual eng::Event<>& OnLoadStart() = 0;

    // Completes in the first frame in which the engine has the scene's data (progress 0.9), before the
    // scene is activated; fails when the engine cannot load it.
    virtual eng::Task<> LoadAsync(const std::string& name, eng::LoadSceneMode mode) = 0;
    // The same, reporting 0, each higher value the engine shows, then exactly 1.
    virtual eng::Task<> LoadAsync(const std::string& name, eng::LoadSceneMode mode,
                                  std::function<void(float)> onProgress) = 0;
};

}  // namespace carrom
