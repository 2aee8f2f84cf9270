#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/reactive/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/IEventBus.h"
#include "framework/core/SubscriptionToken.h"
#include "menus/timers/TimerObject.h"
#include "season/battlepass/BattlePassEngine.h"

namespace carrom {

// The main menu's way into the season: its title, the time left and a mark while rewards wait. It is
// refreshed when the menu is made and each time the season screen closes, not on every point.
class BattlePassButtonController final : public eng::Component, public eng::IInjectable {
public:
    struct Parts {
        eng::Button* button = nullptr;
        eng::Text* title = nullptr;
        TimerObject* timer = nullptr;
        eng::Text* timerText = nullptr;
        eng::SceneObject* pendingIndicator = nullptr;
    };
    void Construct(eng::Resolver& resolver) override;
    void Construct(std::shared_ptr<BattlePassEngine> battlePassEngine, std::shared_ptr<IEventBus> eventBus);
    void SetParts(const Parts& parts);

    void Initialize();
    void TimerFinishListener();
    void ShowSeasonScreen();

    std::string EndMessage = "Season finished";

protected:
    void OnDestroyed() override;

private:
    std::shared_ptr<BattlePassEngine> _battlePassEngine;
    std::shared_ptr<IEventBus> _eventBus;
    Parts _parts;
    eng::Ref<eng::Button> _button;
    eng::Ref<eng::Text> _title, _timerText;
    eng::Ref<TimerObject> _timer;
    eng::Ref<eng::SceneObject> _pendingIndicator;
    SubscriptionToken _closedToken;
    eng::Subscription _timerFinish;
};

}  // namespace carrom
