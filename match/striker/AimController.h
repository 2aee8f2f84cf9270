#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "match/striker/StrikerGameConfig.h"

namespace carrom {

class AimRenderer;

// The aim of one striker: the pull from the finger to the striker (clamped to the longest pull), the
// guides that show it, and the launch velocity it gives.
class AimController final : public eng::Component {
public:
    void SetAimRenderers(std::vector<AimRenderer*> renderers);
    const std::vector<eng::Ref<AimRenderer>>& AimRenderers() const { return _aimRenderers; }
    void SetConfig(std::shared_ptr<StrikerGameConfig> config) {
        if (config) _config = std::move(config);
    }
    const StrikerGameConfig& Config() const { return *_config; }
    float LerpDuration() const { return _lerpDuration; }
    void SetLerpDuration(float seconds) { _lerpDuration = seconds; }

    // The aim, already clamped; its length is the pull. Zero while there is none.
    eng::Vec2 Direction() const { return _direction; }
    // What the guides show at the moment.
    eng::Vec2 LerpDirection() const { return _lerpDirection; }
    float LerpMagnitude() const { return _lerpMagnitude; }

    void Initialize();
    void SetData(int aimLevel);
    // A new aim. A pull under the minimum cancels the aim; `interpolate` lets the guides glide to it.
    void SetDirection(eng::Vec2 direction, bool interpolate);
    bool IsEnoughForce() const;
    bool IsEnoughForce(float magnitude) const;
    // The launch velocity in world units per second; `forceLevel` adds when `useForceLevel` is set.
    eng::Vec2 GetTotalForce(int forceLevel, bool useForceLevel) const;
    // No aim: the glide stops where it stands, the guides disappear.
    void Clear();

protected:
    void OnDestroyed() override { _lerpTween.Kill(); }

private:
    void StartLerpTween(eng::Vec2 direction, float magnitude);
    void SetDirectionLerp(eng::Vec2 direction);
    void SetMagnitudeLerp(float magnitude);

    std::vector<eng::Ref<AimRenderer>> _aimRenderers;
    std::shared_ptr<StrikerGameConfig> _config = std::make_shared<StrikerGameConfig>();
    float _lerpDuration = 0.1f;
    eng::Vec2 _lerpDirection;
    float _lerpMagnitude = 0;
    eng::Sequence _lerpTween;
    eng::Vec2 _direction;
};

}  // namespace carrom
