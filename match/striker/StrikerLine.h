#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class SceneObject;
}

namespace carrom {

// One side's baseline: the segment between two scene points on which its striker may stand. The left
// end has the smaller x.
class StrikerLine final : public eng::Component {
public:
    void SetEnds(eng::SceneObject& leftPosition, eng::SceneObject& rightPosition);
    eng::Vec3 LeftPosition() const;
    eng::Vec3 RightPosition() const;

    // left + clamp(t, 0, 1) * (right - left), on all three coordinates.
    eng::Vec3 GetPosition(float t) const;
    // Where x lies as a fraction of the line; not clamped, so points beyond an end give values outside 0..1.
    float GetSliderValue(float x) const;
    bool IsInRange(float xPosition) const;

private:
    eng::Ref<eng::SceneObject> _leftPosition;
    eng::Ref<eng::SceneObject> _rightPosition;
};

}  // namespace carrom
