/*
 * Converts between pull length and force multiplier, and works out what a force or aim level adds.
 */
#include "match/striker/StrikerGameConfig.h"

namespace carrom {

eng::Vec3 StrikerGameConfig::ClampDirection(eng::Vec3 direction) const {
    float magnitude = direction.Magnitude();
    if (magnitude <= _dragDistance.max) return direction;
    return direction * (_dragDistance.max / magnitude);
}

// With a drag range of 1 to 3 and multipliers of 0.2 to 1, a pull of 2 gives 0.6 and a pull of 5
// is held at 1.
float StrikerGameConfig::GetForceMultiplier(float magnitude) const {
    return _forceMultiplier.Clamp(_dragDistance.Remap(_forceMultiplier.min, _forceMultiplier.max, magnitude));
}

float StrikerGameConfig::GetMagnitude(float forceMultiplier) const {
    return _dragDistance.Clamp(_forceMultiplier.Remap(_dragDistance.min, _dragDistance.max, forceMultiplier));
}

// Level 1 adds nothing; with a step of 2, level 4 adds 6.
float StrikerGameConfig::GetAdditionalForce(int level) const {
    return _forceLevelStep * static_cast<float>(level - 1);
}

float StrikerGameConfig::GetAimDistance(int level) const {
    return _aimLevelStep * static_cast<float>(level - 1);
}

bool StrikerGameConfig::IsEnoughForce(float magnitude) const {
    return magnitude >= _dragDistance.min;
}

}  // namespace carrom
