#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"
#include "framework/scene/ILoadSceneController.h"

namespace carrom {

// A button that loads its scene, in single mode, when clicked. It needs a button on its object (one is
// added when there is none).
class SceneButton : public eng::Component, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override;

    void SetScene(std::string scenePath) { _scene = std::move(scenePath); }
    const std::string& ScenePath() const { return _scene; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    // Starts the load and does not wait for it; a failed load is logged.
    void LoadScene();

private:
    std::string _scene;
    std::shared_ptr<ILoadSceneController> _loadSceneController;
    eng::Ref<eng::Button> _button;
    eng::ListenerId _clickListener = 0;
};

}  // namespace carrom
