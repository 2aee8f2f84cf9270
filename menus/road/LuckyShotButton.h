#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/di/IInjectable.h"
#include "engine/reactive/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/IEventBus.h"
#include "menus/timers/TimerObject.h"

namespace carrom {

class LuckyShotInfo;

// The home page's way into the lucky shot: what the shot has to offer now (the free shot, golden shots
// with their count, or a countdown to the next free shot) and an alert dot while a shot can be played.
// Refreshed when the lucky-shot state changes elsewhere (shots granted) and when the countdown ends.
class LuckyShotButton final : public eng::Component, public eng::IInjectable {
public:
    struct TextInfo {
        std::string titleText;
        std::string descriptionText;
    };
    struct Parts {
        eng::Text* titleText = nullptr;
        eng::Text* timerText = nullptr;
        TimerObject* timer = nullptr;
        eng::SceneObject* indicatorRoot = nullptr;
    };

    static constexpr const char* CountdownFormat = "Free in {0:hh}:{0:mm}:{0:ss}";

    // The button with its title, description line, countdown and dot; returns its click.
    static eng::Button& Build(eng::SceneObject& parent, eng::Vec2 position, eng::Vec2 size);

    void Construct(eng::Resolver& resolver) override;
    void SetParts(Parts parts);
    void SetTexts(TextInfo defaultText, TextInfo premiumText) {
        _defaultText = std::move(defaultText);
        _premiumText = std::move(premiumText);
    }

protected:
    void OnCreated() override;
    // The countdown runs on the frame time; the deadline may pass on the clock without it (the device
    // slept, the clock moved on).
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void UpdateButton();

    std::shared_ptr<LuckyShotInfo> _luckyShotInfo;
    std::shared_ptr<IEventBus> _eventBus;
    eng::Ref<eng::Text> _titleText;
    eng::Ref<eng::Text> _timerText;
    eng::Ref<TimerObject> _timer;
    eng::Ref<eng::SceneObject> _indicatorRoot;
    TextInfo _defaultText{"Lucky shot", "Free shot!"};
    TextInfo _premiumText{"Golden shots", "{0} left"};
    eng::Subscription _timerFinish;
    SubscriptionToken _updateToken{};
    bool _subscribed = false;
    bool _countingDown = false;
};

}  // namespace carrom
