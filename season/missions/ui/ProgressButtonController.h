#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/ui/Button.h"
#include "framework/core/IEventBus.h"
#include "season/missions/IMissionsSaveHandler.h"
#include "season/missions/MissionsSaveFile.h"

namespace carrom {

class MissionContainerView;

// A developer's button on a mission slot. Shipped builds keep it hidden and it does nothing else: the
// slot carries it so a developer build can wire it without touching the slot.
class ProgressButtonController final : public eng::Component, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override;
    // Borrowed: the slot this button sits on and the button itself (its own object's when not given).
    void SetParts(MissionContainerView* container, eng::Button* button);
    eng::Button* Button() const { return _button.Get(); }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Hide();

    eng::Ref<MissionContainerView> _container;
    eng::Ref<eng::Button> _button;
    std::shared_ptr<IEventBus> _eventBus;
    std::shared_ptr<IMissionsSaveHandler> _missionsSaveHandler;
    std::shared_ptr<MissionsSaveFile> _missionsSaveFile;
};

}  // namespace carrom
