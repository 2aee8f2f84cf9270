#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/IEventBus.h"
#include "framework/core/SubscriptionToken.h"

namespace carrom {

// Makes room for a banner advertisement: slides the panel up when a banner shows and puts it back at
// once when the banner goes.
class AdBannerPanelAnimator final : public eng::Component {
public:
    static constexpr float DefaultDuration = 0.8f;

    // Set before the component comes alive: the bus is subscribed when it is created.
    void SetEventBus(std::shared_ptr<IEventBus> eventBus) { _eventBus = std::move(eventBus); }
    void SetPanel(eng::RectTransform* panel) { _panel = panel; }
    void SetOffsets(eng::Vec2 showOffset, eng::Vec2 hideOffset) {
        _showAchorOffset = showOffset;
        _hideAchorOffset = hideOffset;
    }
    void SetDuration(float seconds) { _duration = seconds; }

    void Show();
    void Hide();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    eng::Ref<eng::RectTransform> _panel;
    eng::Vec2 _showAchorOffset{0, 150};
    eng::Vec2 _hideAchorOffset{0, 0};
    float _duration = DefaultDuration;
    std::shared_ptr<IEventBus> _eventBus;
    SubscriptionToken _showSubscription;
    SubscriptionToken _hideSubscription;
    eng::Tween _tween;
};

}  // namespace carrom
