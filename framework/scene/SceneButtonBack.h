#pragma once
#include <memory>

#include "framework/core/IEventBus.h"
#include "framework/scene/SceneButton.h"
#include "framework/ui/IBackButtonActor.h"

namespace carrom {

// A scene button that also answers the back key: on the back-button stack while it is enabled, and a
// press of the key does what a click does.
class SceneButtonBack final : public SceneButton, public IBackButtonActor {
public:
    void Construct(eng::Resolver& resolver) override;
    void DoOnBackButton() override { LoadScene(); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::shared_ptr<IEventBus> _eventBus;
};

}  // namespace carrom
