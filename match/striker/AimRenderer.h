#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace carrom {

// One aim guide. Its local +x axis is turned along the aim; what it draws along it follows the pull.
class AimRenderer : public eng::Component {
public:
    // The striker's aim level.
    int AimLevel() const { return _aimLevel; }
    void SetAimLevel(int aimLevel) { _aimLevel = aimLevel; }

    // `magnitude`: the pull in world units; `multiplier`: its force as a fraction of the range.
    virtual void SetMagnitude(float magnitude, float multiplier) = 0;
    virtual void Initialize() {}
    virtual void SetDirection(eng::Vec2 direction);
    virtual void SetVisible(bool value);

protected:
    AimRenderer() = default;

private:
    int _aimLevel = 0;
};

}  // namespace carrom
