/*
 * Turns a pull into an aim, shows it on the guides and computes the launch velocity from it.
 * SetDirection stores the clamped pull at once, while the guides follow through separate lerp
 * values, either directly or by a short tween. Launch force is computed from the stored pull, so a
 * glide still under way does not affect it. Clear ends an aim and makes the next interpolated one
 * start without a glide.
 */
#include "match/striker/AimController.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "match/striker/AimRenderer.h"

namespace carrom {

namespace {

// Below this length a vector has no direction.
constexpr float MinDirectionLength = 0.00001f;

}  // namespace

void AimController::SetAimRenderers(std::vector<AimRenderer*> renderers) {
    // The new list replaces the old one, and null entries are dropped.
    _aimRenderers.clear();
    for (AimRenderer* renderer : renderers)
        if (renderer) _aimRenderers.emplace_back(renderer);
}

void AimController::Initialize() {
    for (const auto& ref : _aimRenderers)
        if (AimRenderer* renderer = ref.Get()) {
            renderer->Initialize();
            // Guides stay hidden until SetDirection receives a strong enough pull.
            renderer->SetVisible(false);
        }
}

void AimController::SetData(int aimLevel) {
    for (const auto& ref : _aimRenderers)
        if (AimRenderer* renderer = ref.Get()) renderer->SetAimLevel(aimLevel);
}

void AimController::SetDirection(eng::Vec2 direction, bool interpolate) {
    eng::Vec3 clamped = _config->ClampDirection({direction.x, direction.y, 0});
    _direction = clamped.XY();
    float magnitude = clamped.Magnitude();
    // The test uses the clamped length. Clear also zeroes the direction stored just above, so a
    // weak pull leaves no aim behind.
    if (!_config->IsEnoughForce(magnitude)) {
        Clear();
        return;
    }
    for (const auto& ref : _aimRenderers)
        if (AimRenderer* renderer = ref.Get()) renderer->SetVisible(true);
    if (interpolate) {
        StartLerpTween(clamped.XY(), magnitude);
    } else {
        // Only the angle of the direction matters to the guides, so the unclamped one serves.
        SetDirectionLerp(direction);
        SetMagnitudeLerp(magnitude);
    }
}

bool AimController::IsEnoughForce() const {
    return IsEnoughForce(_direction.Magnitude());
}

bool AimController::IsEnoughForce(float magnitude) const {
    return _config->IsEnoughForce(magnitude);
}

// The direction gives only the heading and the config gives the speed. A pull of (0.3, 0.4) has
// length 0.5, so a speed of 10 yields (6, 8).
eng::Vec2 AimController::GetTotalForce(int forceLevel, bool useForceLevel) const {
    float magnitude = _direction.Magnitude();
    float speed = _config->GetForceMultiplier(magnitude) * _config->FinalForceMultiplier();
    if (useForceLevel) speed += _config->GetAdditionalForce(forceLevel);
    // Guards the division below: a pull of almost no length gives zero velocity, whatever the
    // level adds.
    if (magnitude <= MinDirectionLength) return {};
    return _direction / magnitude * speed;
}

void AimController::Clear() {
    _lerpTween.Kill();
    // Killing is not enough: StartLerpTween recognises the first aim by an empty sequence, so a
    // fresh one is put in place.
    _lerpTween = eng::Sequence{};
    _direction = {};
    for (const auto& ref : _aimRenderers)
        if (AimRenderer* renderer = ref.Get()) renderer->SetVisible(false);
}

void AimController::StartLerpTween(eng::Vec2 direction, float magnitude) {
    // The first aim since the last clear shows at once; later changes glide.
    if (_lerpTween.IsEmpty()) {
        SetDirectionLerp(direction);
        SetMagnitudeLerp(magnitude);
    }
    // Stops the previous glide, so two tweens never write the lerp values at once.
    _lerpTween.Kill();

    // The tween's callbacks hold a Ref and test it, so they do nothing once the controller is
    // gone.
    eng::Ref<AimController> self(this);
    auto sequence = eng::Tweens::CreateSequence();
    sequence.SetEase(eng::Ease::Linear).SetLink(eng::Ref<eng::SceneObject>(GetObject()));
    // The getter reads the value the guides show now, so a glide interrupted halfway continues
    // from there instead of jumping.
    sequence.Append(eng::Tweens::To<eng::Vec2>([self] { return self ? self->_lerpDirection : eng::Vec2{}; },
                                               [self](eng::Vec2 value) {
                                                   if (self) self->SetDirectionLerp(value);
                                               },
                                               direction, _lerpDuration));
    // Joined, not appended, so length and angle change together over the same duration.
    sequence.Join(eng::Tweens::To<float>([self] { return self ? self->_lerpMagnitude : 0.0f; },
                                         [self](float value) {
                                             if (self) self->SetMagnitudeLerp(value);
                                         },
                                         magnitude, _lerpDuration));
    _lerpTween = sequence;
}

void AimController::SetDirectionLerp(eng::Vec2 direction) {
    _lerpDirection = direction;
    for (const auto& ref : _aimRenderers)
        if (AimRenderer* renderer = ref.Get()) renderer->SetDirection(direction);
}

void AimController::SetMagnitudeLerp(float magnitude) {
    _lerpMagnitude = magnitude;
    // Recomputed from the gliding length, so the force shown by the guides matches the length they
    // show at that moment.
    float multiplier = _config->GetForceMultiplier(magnitude);
    for (const auto& ref : _aimRenderers)
        if (AimRenderer* renderer = ref.Get()) renderer->SetMagnitude(magnitude, multiplier);
}

}  // namespace carrom
