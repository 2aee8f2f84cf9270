#pragma once
#include <memory>

#include "engine/di/Resolver.h"
#include "engine/reactive/Subscription.h"
#include "framework/scene/ILoadSceneController.h"

namespace carrom {

// Fades out and stops every sound when a scene load starts; the next scene starts its own music.
class SoundLoadSceneHandler final {
public:
    explicit SoundLoadSceneHandler(std::shared_ptr<ILoadSceneController> loadSceneController);
    static std::shared_ptr<SoundLoadSceneHandler> Create(eng::Resolver& resolver);
    ~SoundLoadSceneHandler();
    SoundLoadSceneHandler(const SoundLoadSceneHandler&) = delete;
    SoundLoadSceneHandler& operator=(const SoundLoadSceneHandler&) = delete;

private:
    std::shared_ptr<ILoadSceneController> _loadSceneController;
    eng::Subscription _onLoadStart;
};

}  // namespace carrom
