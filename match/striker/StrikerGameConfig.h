#pragma once
#include "engine/core/Math.h"
#include "framework/extras/RangeFloat.h"

namespace carrom {

// The numbers behind a shot: how a pull of the striker turns into its launch speed, what the striker's
// force and aim levels add, and the base time of a turn. The defaults are the shipped values.
class StrikerGameConfig {
public:
    // The shortest pull that shoots and the pull at which it is clamped, in world units.
    const RangeFloat& DragDistance() const { return _dragDistance; }
    float MaxDragDistance() const { return _dragDistance.max; }
    const RangeFloat& ForceMultiplier() const { return _forceMultiplier; }
    float ForceLevelStep() const { return _forceLevelStep; }
    float FinalForceMultiplier() const { return _finalForceMultiplier; }
    // The in-match tuning window changes it while the game runs.
    void SetFinalForceMultiplier(float value) { _finalForceMultiplier = value; }
    float AimLevelStep() const { return _aimLevelStep; }
    int TurnTime() const { return _turnTime; }

    // Unchanged up to the maximum pull, scaled down to it beyond.
    eng::Vec3 ClampDirection(eng::Vec3 direction) const;
    // The pull mapped linearly from the drag range onto the force range, clamped to the force range.
    float GetForceMultiplier(float magnitude) const;
    // The inverse: the pull that gives a force, clamped to the drag range.
    float GetMagnitude(float forceMultiplier) const;
    // Speed added by a force level above 1.
    float GetAdditionalForce(int level) const;
    // Length added to the dotted aim line by an aim level above 1.
    float GetAimDistance(int level) const;
    bool IsEnoughForce(float magnitude) const;

    template <class V>
    void Fields(V& v) {
        v("dragDistance", _dragDistance);
        v("forceMultiplier", _forceMultiplier);
        v("forceLevelStep", _forceLevelStep);
        v("finalForceMultiplier", _finalForceMultiplier);
        v("aimLevelStep", _aimLevelStep);
        v("turnTime", _turnTime);
    }

private:
    RangeFloat _dragDistance{0.6f, 2.25f};
    RangeFloat _forceMultiplier{0.2f, 1.0f};
    float _forceLevelStep = 0.2f;
    float _finalForceMultiplier = 18;
    float _aimLevelStep = 0.1f;
    int _turnTime = 15;
};

}  // namespace carrom
