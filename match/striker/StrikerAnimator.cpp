/*
 * Plays the striker's way in and its way out as one tween sequence each, with the fade and the
 * slide joined to run side by side over the same duration. The sequence is linked to the striker's
 * scene object, and the coroutine waits for it under the caller's token.
 */
#include "match/striker/StrikerAnimator.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "framework/extras/SpriteViewExtensions.h"
#include "match/striker/StrikerView.h"

namespace carrom {

eng::Task<> StrikerAnimator::ShowAsync(StrikerView& strikerView, eng::Vec2 position, eng::CancellationToken ct) {
    // Made transparent before the jump to the starting point, so the striker does not flash there
    // at full strength.
    for (const auto& renderer : strikerView.AllSprites())
        if (renderer) SpriteViewExtensions::SetAlpha(*renderer, 0);
    eng::Vec2 from = position + _showOffset;
    strikerView.GetTransform().SetPosition({from.x, from.y, 0});

    auto sequence = eng::Tweens::CreateSequence();
    sequence.SetLink(eng::Ref<eng::SceneObject>(strikerView.GetObject()));
    sequence.Append(strikerView.ShowTween(_duration));
    sequence.Join(eng::Tweens::Move(strikerView.GetTransform(), {position.x, position.y, 0}, _duration));
    co_await sequence.AwaitAsync(ct);
}

eng::Task<> StrikerAnimator::HideAsync(StrikerView& strikerView, eng::CancellationToken ct) {
    eng::Vec3 place = strikerView.GetTransform().Position();
    eng::Vec2 to = place.XY() + _showOffset;
    eng::Ref<eng::SceneObject> object(strikerView.GetObject());

    auto sequence = eng::Tweens::CreateSequence();
    sequence.SetLink(object);
    sequence.Append(strikerView.HideTween(_duration));
    sequence.Join(eng::Tweens::Move(strikerView.GetTransform(), {to.x, to.y, 0}, _duration));
    // Comes after both tweens, so the object is switched off only once the slide is over.
    sequence.AppendCallback([object] {
        if (object) object->SetActive(false);
    });
    co_await sequence.AwaitAsync(ct);
}

}  // namespace carrom
