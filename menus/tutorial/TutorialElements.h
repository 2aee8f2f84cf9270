#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"

namespace carrom {

// A hint with two looks: its default objects show while not switched, its switch objects while switched.
class SwitchElement final : public eng::Component {
public:
    void SetObjects(std::vector<eng::Ref<eng::SceneObject>> defaults,
                    std::vector<eng::Ref<eng::SceneObject>> switched) {
        _defaultObjects = std::move(defaults);
        _switchObjects = std::move(switched);
    }
    bool IsSwitched() const { return _isSwitched; }
    void SetValue(bool value);

private:
    std::vector<eng::Ref<eng::SceneObject>> _defaultObjects, _switchObjects;
    bool _isSwitched = false;
};

// A hand that drags back from the striker and sweeps the aim to both sides, for ever, until killed.
// One cycle lasts 1 + 9 x duration seconds.
class AimPointAnimator final : public eng::Component {
public:
    void SetParts(eng::SceneObject* point, eng::SceneObject* pointRoot, eng::SceneObject* hand) {
        _point = point;
        _pointRoot = pointRoot;
        _hand = hand;
    }
    void SetOffsets(float positionOffset, float angleOffset = 45, float duration = 0.5f) {
        _positionOffset = positionOffset;
        _angleOffset = angleOffset;
        _duration = duration;
    }

    // At `position`, turned about z towards `targetPosition`.
    void Setup(eng::Vec3 position, eng::Vec3 targetPosition);
    void StartCycle(std::function<void()> onUpdateCallback);
    void Kill();
    bool IsRunning() const { return _tween.IsActive(); }
    // The drag vector from the point back to the striker.
    eng::Vec3 Direction() const;

private:
    eng::Ref<eng::SceneObject> _point, _pointRoot, _hand;
    float _positionOffset = -1.5f;
    float _angleOffset = 45;
    float _duration = 0.5f;
    eng::Sequence _tween;
};

}  // namespace carrom
