#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace carrom {

// The overlay shown while a screen loaded on first open prepares.
class LoadingScreenController final : public eng::Component {
public:
    void Show() { GetObject().SetActive(true); }
    void Hide() { GetObject().SetActive(false); }
    bool IsShown() const { return GetObject().ActiveInHierarchy(); }
};

// The overlay's clock and its "Loading..." text, running exactly while the overlay is active: each
// activation starts one turn tween per hand and one text animation, each deactivation ends all three.
class LoadingScreenView final : public eng::Component {
public:
    void SetArrows(eng::RectTransform* minutes, eng::RectTransform* hours) {
        _minutesArrow = minutes;
        _hoursArrow = hours;
    }
    void SetLoadingText(eng::Text* text) { _loadingText = text; }
    void SetTimes(float rotationCycle, float textChangeDelay) {
        _rotationCycle = rotationCycle;
        _textChangeDelay = textChangeDelay;
    }
    bool IsAnimating() const { return _minutesTween.IsActive() || _hoursTween.IsActive(); }
    int TextAnimations() const { return _textAnimations; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    eng::Task<> AnimateTextAsync(eng::CancellationToken token);

    float _rotationCycle = 3;
    float _textChangeDelay = 1;
    eng::Ref<eng::RectTransform> _minutesArrow, _hoursArrow;
    eng::Ref<eng::Text> _loadingText;
    eng::Tween _minutesTween, _hoursTween;
    eng::CancellationTokenSource _cts;
    int _textAnimations = 0;
};

}  // namespace carrom
