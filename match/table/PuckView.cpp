/*
 * Controls a piece's visible object and the separate body object that SetupPhysics creates for it.
 * The view holds the body through a reference that may be empty: the physics methods then do
 * nothing and IsActive is false. Position flows from view to body here, as both
 * SetupPhysicsForTurn and ResetPuck teleport the body to where the view stands. The show and hide
 * tweens share FadeAll and differ in when they switch the shade and shadow.
 */
#include "match/table/PuckView.h"

#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "framework/animations/SpriteSet.h"
#include "match/table/PuckPhysics.h"
#include "match/table/PuckPhysicsTemplate.h"

namespace carrom {

namespace {

// Accepts null, so a piece without a shade or shadow layer needs no check at the call.
void SetObjectActive(eng::SpriteRenderer* renderer, bool active) {
    if (renderer) renderer->GetObject().SetActive(active);
}

}  // namespace

bool PuckView::IsActive() const {
    PuckPhysics* physics = _physics.Get();
    return physics && physics->IsActive();
}

PuckPhysics& PuckView::SetupPhysics(eng::SceneObject* parent) {
    if (!_puckPhysicsTemplate) throw std::logic_error("the piece " + GetObject().Name() + " has no body template");
    PuckPhysics& physics =
        _puckPhysicsTemplate->Instantiate(parent, GetObject().Name(), GetTransform().Position().XY());
    _physics = physics;
    _radius = physics.Radius();
    return physics;
}

void PuckView::SetSprite(std::shared_ptr<eng::Sprite> sprite, bool isSingleLayer) {
    for (const auto& renderer : _mainSprites)
        if (renderer) renderer->SetSprite(sprite);
    // The two groups get opposite states, so calling this again with the other flag fully swaps
    // the layout.
    for (const auto& object : _defaultLayerObjects)
        if (object) object->SetActive(!isSingleLayer);
    for (const auto& object : _singleLayerObjects)
        if (object) object->SetActive(isSingleLayer);
}

std::shared_ptr<eng::Sprite> PuckView::MainSprite() const {
    // Empty renderers and those without a sprite are passed over, so the result is null only when
    // none has a sprite.
    for (const auto& renderer : _mainSprites)
        if (renderer && renderer->GetSprite()) return renderer->GetSprite();
    return nullptr;
}

eng::Sequence PuckView::FadeAll(eng::Sequence sequence, float alpha, float duration) {
    eng::Sequence fades = SpriteSet(_allSprites).DOFade(alpha, duration);
    // Without renderers the piece still takes its time, so callers' timelines keep their shape.
    if (fades.Duration() <= 0) {
        // This empty tween is not put into the sequence, so it is ended here instead of being left
        // over.
        fades.Kill();
        sequence.AppendInterval(duration);
    } else {
        sequence.Append(fades);
    }
    return sequence;
}

eng::Sequence PuckView::ShowTween(float duration) {
    // The callbacks run later, when the view may be gone, so they hold a reference they can test
    // rather than a bare this.
    eng::Ref<PuckView> self(this);
    auto sequence = eng::Tweens::CreateSequence();
    sequence.SetLink(eng::Ref<eng::SceneObject>(GetObject()));
    sequence.AppendCallback([self] {
        if (self) SetObjectActive(self->ShadeLayer(), false);
    });
    // The result can be dropped because Sequence acts as a handle: FadeAll appends to its own
    // copy, and the fade still lands on this timeline, ahead of the callback added next.
    FadeAll(sequence, 1, duration);
    // The shadow comes on only after the fade, so it does not show at full strength under a
    // half-transparent piece; HideTween removes it before fading for the same reason.
    sequence.AppendCallback([self] {
        if (self) SetObjectActive(self->ShadowLayer(), true);
    });
    return sequence;
}

eng::Sequence PuckView::HideTween(float duration) {
    eng::Ref<PuckView> self(this);
    auto sequence = eng::Tweens::CreateSequence();
    sequence.SetLink(eng::Ref<eng::SceneObject>(GetObject()));
    sequence.AppendCallback([self] {
        if (!self) return;
        SetObjectActive(self->ShadeLayer(), false);
        SetObjectActive(self->ShadowLayer(), false);
    });
    FadeAll(sequence, 0, duration);
    return sequence;
}

void PuckView::SetPhysicsEnabled(bool value) {
    if (PuckPhysics* physics = _physics.Get()) physics->GetObject().SetActive(value);
}

void PuckView::SetupPhysicsForTurn(eng::Vec2 velocity) {
    PuckPhysics* physics = _physics.Get();
    if (!physics) return;
    // SetPhysicsEnabled may have switched the body's object off, and a shot needs it on.
    physics->GetObject().SetActive(true);
    physics->Rigidbody().Teleport(GetTransform().Position().XY());
    physics->Rigidbody().SetVelocity(velocity);
    // A shot starts from rest whatever touched the body since it was placed: no spin of an earlier one.
    physics->Rigidbody().SetAngularVelocity(0);
}

void PuckView::ApplyHit(int hitLayer) {
    if (PuckPhysics* physics = _physics.Get()) physics->ApplyHit(hitLayer);
}

void PuckView::ResetPuck() {
    // Undoes the shrinking of PuckHitAnimator's fall tween, which leaves the piece at its reduced
    // scale.
    GetTransform().SetLocalScale(eng::Vec3::One());
    for (const auto& renderer : _mainSprites)
        if (renderer) renderer->SetColor(eng::Color::White());
    GetObject().SetActive(true);
    if (PuckPhysics* physics = _physics.Get()) {
        // ResetPhysics restores the state, layer and velocities but not the place, so the body is
        // moved separately. A body object that was switched off stays off until SetPhysicsEnabled
        // or SetupPhysicsForTurn turns it on.
        physics->Rigidbody().Teleport(GetTransform().Position().XY());
        physics->ResetPhysics();
    }
}

void PuckView::SetShadeLayer(eng::SpriteRenderer* shade) {
    _shadeLayer = shade;
}

void PuckView::SetShadowLayer(eng::SpriteRenderer* shadow) {
    _shadowLayer = shadow;
}

}  // namespace carrom
