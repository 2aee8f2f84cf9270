#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "match/striker/StrikerStateAnimator.h"

namespace carrom {

// The warning that the striker stands on a piece: its face turns see-through red and the power
// emblem opaque red; both go back to white when it stands free again.
class OverlapState final : public StrikerStateAnimator {
public:
    OverlapState() { SetStateType(StrikerStateType::Overlap); }

    eng::Color GetColor() const { return _color; }
    void SetColor(eng::Color color) { _color = color; }
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }

protected:
    void SetActiveInternal(bool value) override;
    void OnResetState() override;
    void OnDestroyed() override { KillTweens(); }

private:
    void KillTweens();

    eng::Color _color{1, 0, 0, 1};
    float _alpha = 0.6f;
    float _duration = 0.2f;
    std::vector<eng::Tween> _tweens;
};

}  // namespace carrom
