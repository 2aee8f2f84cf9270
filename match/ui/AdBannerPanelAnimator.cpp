/*
 * Listens on the event bus for banner messages from creation to destruction and moves one panel
 * between two anchored offsets. Showing slides it with a tween, hiding sets it at once. Both kill
 * the running tween first, so that two movements never compete for the panel.
 */
#include "match/ui/AdBannerPanelAnimator.h"

#include "engine/tween/Tweens.h"
#include "foundation/game/HideBannerEventMessage.h"
#include "foundation/game/ShowBannerEventMessage.h"

namespace carrom {

void AdBannerPanelAnimator::OnCreated() {
    if (!_eventBus) return;
    _showSubscription = _eventBus->Subscribe<ShowBannerEventMessage>([this] { Show(); });
    _hideSubscription = _eventBus->Subscribe<HideBannerEventMessage>([this] { Hide(); });
}

// The handlers capture this component, so they have to leave the bus before it goes.
void AdBannerPanelAnimator::OnDestroyed() {
    _tween.Kill();
    if (!_eventBus) return;
    _eventBus->Unsubscribe<ShowBannerEventMessage>(_showSubscription);
    _eventBus->Unsubscribe<HideBannerEventMessage>(_hideSubscription);
}

void AdBannerPanelAnimator::Show() {
    eng::Ref<eng::RectTransform> panel = _panel;
    if (!panel) return;
    _tween.Kill();
    // The slide starts wherever the panel stands now. The callbacks hold their own reference and
    // test it on each use, since the panel can be destroyed on the way.
    _tween = eng::Tweens::To<eng::Vec2>([panel] { return panel ? panel->AnchoredPosition() : eng::Vec2{}; },
                                        [panel](eng::Vec2 value) {
                                            if (panel) panel->SetAnchoredPosition(value);
                                        },
                                        _showAchorOffset, _duration)
                 .SetLink(eng::Ref<eng::SceneObject>(&panel->GetObject()));
}

void AdBannerPanelAnimator::Hide() {
    // A slide still under way would carry the panel back up after the banner is gone.
    _tween.Kill();
    if (eng::RectTransform* panel = _panel.Get()) panel->SetAnchoredPosition(_hideAchorOffset);
}

}  // namespace carrom
