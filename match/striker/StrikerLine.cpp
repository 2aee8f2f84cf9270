/*
 * Maps between a fraction along the baseline and a world position. The ends are read again on
 * every call, so moving an end object takes effect at once; an end that is not there is replaced
 * by this component's own position.
 */
#include "match/striker/StrikerLine.h"

#include "engine/core/SceneObject.h"

namespace carrom {

void StrikerLine::SetEnds(eng::SceneObject& leftPosition, eng::SceneObject& rightPosition) {
    _leftPosition = leftPosition;
    _rightPosition = rightPosition;
}

eng::Vec3 StrikerLine::LeftPosition() const {
    eng::SceneObject* left = _leftPosition.Get();
    return left ? left->GetTransform().Position() : GetTransform().Position();
}

eng::Vec3 StrikerLine::RightPosition() const {
    eng::SceneObject* right = _rightPosition.Get();
    return right ? right->GetTransform().Position() : GetTransform().Position();
}

eng::Vec3 StrikerLine::GetPosition(float t) const {
    eng::Vec3 left = LeftPosition();
    return left + (RightPosition() - left) * eng::Clamp01(t);
}

float StrikerLine::GetSliderValue(float x) const {
    float left = LeftPosition().x;
    // The ends need different x values, as the width is the divisor. From -2.3 to 2.3, x = 1.15
    // gives 3.45 / 4.6 = 0.75.
    return (x - left) / (RightPosition().x - left);
}

bool StrikerLine::IsInRange(float xPosition) const {
    return LeftPosition().x <= xPosition && xPosition <= RightPosition().x;
}

}  // namespace carrom
