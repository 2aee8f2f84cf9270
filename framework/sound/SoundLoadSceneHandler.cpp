#include "framework/sound/SoundLoadSceneHandler.h"

#include <stdexcept>
#include <utility>

#include "framework/sound/SoundManager.h"

namespace carrom {

SoundLoadSceneHandler::SoundLoadSceneHandler(std::shared_ptr<ILoadSceneController> loadSceneController)
    : _loadSceneController(std::move(loadSceneController)) {
    if (!_loadSceneController) throw std::invalid_argument("the sound load handler needs a scene loader");
    _onLoadStart = _loadSceneController->OnLoadStart().Subscribe([] { SoundManager::StopAll(); });
}

std::shared_ptr<SoundLoadSceneHandler> SoundLoadSceneHandler::Create(eng::Resolver& resolver) {
    return std::make_shared<SoundLoadSceneHandler>(resolver.Get<ILoadSceneController>());
}

SoundLoadSceneHandler::~SoundLoadSceneHandler() {
    // It lives as long as the container; the loader it holds goes with it.
    _onLoadStart.Dispose();
}

}  // namespace carrom
