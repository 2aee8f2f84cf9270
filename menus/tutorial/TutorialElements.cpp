/*
 * Provides the moving parts of the tutorial hints: a two-look switch and a hand that acts out the
 * aiming drag. The hand's motion is split over nested objects: the animator's own object faces the
 * target, the root sweeps and the point slides. Direction() reads the result back as a shot
 * direction, so the caller's aim line can follow the hand.
 */
#include "menus/tutorial/TutorialElements.h"

#include <cmath>

#include "engine/tween/Tweens.h"

namespace carrom {

void SwitchElement::SetValue(bool value) {
    // An unchanged value touches nothing, so whoever builds the element must set up the unswitched
    // look itself.
    if (value == _isSwitched) return;
    _isSwitched = value;
    for (auto& object : _defaultObjects)
        if (auto* o = object.Get()) o->SetActive(!value);
    for (auto& object : _switchObjects)
        if (auto* o = object.Get()) o->SetActive(value);
}

void AimPointAnimator::Setup(eng::Vec3 position, eng::Vec3 targetPosition) {
    GetTransform().SetPosition(position);
    // The angle is in degrees: from (0, -2) to (2, 0) it is atan2(2, 2), or 45.
    const float angle = std::atan2(targetPosition.y - position.y, targetPosition.x - position.x) * 180.0f / 3.14159265f;
    GetTransform().SetEulerAngles({0, 0, angle});
}

eng::Vec3 AimPointAnimator::Direction() const {
    const eng::Vec3 self = GetTransform().Position();
    const eng::Vec3 point = _point ? _point->GetTransform().Position() : self;
    // With the point 1.1 behind along local x and no turn, this gives (1.1, 0, 0), towards the
    // target. Without a point it is zero.
    return {self.x - point.x, self.y - point.y, self.z - point.z};
}

void AimPointAnimator::StartCycle(std::function<void()> onUpdateCallback) {
    _tween.Kill();
    auto* point = _point.Get();
    auto* root = _pointRoot.Get();
    if (!point || !root) return;
    // A killed cycle can stop anywhere, so both parts return to rest first.
    point->GetTransform().SetLocalPosition({0, 0, 0});
    root->GetTransform().SetLocalEulerAngles({0, 0, 0});
    const float d = _duration;
    eng::Ref<eng::SceneObject> hand = _hand;
    _tween = eng::Tweens::CreateSequence();
    _tween.AppendInterval(1);
    _tween.AppendCallback([hand] {
        if (auto* h = hand.Get()) h->SetActive(true);
    });
    _tween.Append(eng::Tweens::LocalMoveX(point->GetTransform(), _positionOffset, 2 * d));
    _tween.AppendInterval(d / 2);
    _tween.Append(eng::Tweens::LocalRotate(root->GetTransform(), {0, 0, _angleOffset}, d));
    // Twice the arc in twice the time keeps the sweep's pace even.
    _tween.Append(eng::Tweens::LocalRotate(root->GetTransform(), {0, 0, -_angleOffset}, 2 * d));
    _tween.Append(eng::Tweens::LocalRotate(root->GetTransform(), {0, 0, 0}, d));
    _tween.AppendInterval(d / 2);
    _tween.Append(eng::Tweens::LocalMoveX(point->GetTransform(), 0, 2 * d));
    _tween.SetLoops(-1);
    _tween.OnUpdate([onUpdateCallback, hand] {
        if (onUpdateCallback) onUpdateCallback();
        // The hand stays upright however the root turns.
        if (auto* h = hand.Get()) h->GetTransform().SetEulerAngles({0, 0, 0});
    });
    _tween.SetLink(eng::Ref<eng::SceneObject>(&GetObject()));
}

void AimPointAnimator::Kill() {
    if (auto* h = _hand.Get()) h->SetActive(false);
    _tween.Kill();
}

}  // namespace carrom
