/*
 * Listens to the frame player's hit event from creation to destruction and starts a fall tween for
 * the view each event brings. SetPhysicsFramePlayer only stores the player, so it has to come
 * before OnCreated for the subscription to be made.
 */
#include "match/table/PuckHitAnimator.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "framework/extras/ListExtension.h"
#include "framework/sound/SoundManager.h"
#include "match/table/PhysicsFramePlayer.h"
#include "match/table/PuckView.h"

namespace carrom {

void PuckHitAnimator::OnCreated() {
    if (_physicsFramePlayer)
        _subscription = _physicsFramePlayer->OnHitEvent.Subscribe([this](PuckView& view) { FallAnimation(view); });
}

void PuckHitAnimator::OnDestroyed() {
    // The handler captures this component, so it must not outlive it.
    _subscription.Dispose();
}

eng::Sequence PuckHitAnimator::FallAnimation(PuckView& view) {
    eng::Ref<eng::SpriteRenderer> shade(view.ShadeLayer());
    std::shared_ptr<const AudioModel> sound = ListExtension::GetRandom(_audioModels);

    auto sequence = eng::Tweens::CreateSequence();
    sequence.SetLink(eng::Ref<eng::SceneObject>(view.GetObject()));
    sequence.AppendCallback([shade, sound] {
        if (shade) {
            // Switched on fully transparent, so the darkening below starts from nothing and rises
            // to ShadeAlpha instead of appearing at once.
            shade->GetObject().SetActive(true);
            shade->SetAlpha(0);
        }
        if (sound) SoundManager::Play(*sound, 1);
    });
    sequence.Join(eng::Tweens::Scale(view.GetTransform(), _scale, _duration));
    // Joined to the shrink and given the same duration, so the piece darkens while it sinks.
    sequence.Join(eng::Tweens::FromTo<float>(
        [shade](float alpha) {
            if (shade) shade->SetAlpha(alpha);
        },
        0.0f, ShadeAlpha, _duration));
    return sequence;
}

void PuckHitAnimator::SetPhysicsFramePlayer(PhysicsFramePlayer& player) {
    _physicsFramePlayer = player;
}

}  // namespace carrom
