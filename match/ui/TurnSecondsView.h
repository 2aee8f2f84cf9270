#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "menus/timers/TimerListeners.h"

namespace carrom {

// The last seconds of a side's turn, plainly: the whole seconds left on a badge over the avatar and the
// side's countdown ring turned to the warning colour. Only the side whose ring shows (whose turn it is)
// shows them; before its last seconds, and once the countdown ends or stops, the badge is hidden.
class TurnSecondsView final : public TimerTextView {
public:
    static constexpr float DefaultWarningSeconds = 5;

    void SetRing(eng::Image* ring, eng::Color normal, eng::Color warning) {
        _ring = ring;
        _ringColor = normal;
        _warningColor = warning;
    }
    void SetBadge(eng::SceneObject* badge) { _badge = badge; }
    void SetWarningSeconds(float seconds) { _warningSeconds = seconds; }

    void UpdateText(eng::TimeSpan ts) override;
    void OnPause() override { Show(false, 0); }
    void OnFinish() override { Show(false, 0); }

private:
    void Show(bool warning, int seconds);

    eng::Ref<eng::Image> _ring;
    eng::Ref<eng::SceneObject> _badge;
    eng::Color _ringColor{1, 1, 1, 1};
    eng::Color _warningColor{1, 0, 0, 1};
    float _warningSeconds = DefaultWarningSeconds;
};

}  // namespace carrom
