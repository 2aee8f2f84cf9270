/*
 * Plays a jump to the start scale followed by an eased tween to the finish scale, then awaits the
 * sequence.
 */
#include "framework/animations/ScaleAnimation.h"

#include <stdexcept>

#include "engine/tween/Tweens.h"

namespace carrom {

eng::Task<> ScaleAnimation::AnimateAsync() {
    // A local copy for the callback, which tests it again because the object may be gone when the
    // sequence runs.
    eng::Ref<eng::SceneObject> content = _contentTransform;
    if (!content) throw std::logic_error("The scale animation of '" + GetObject().Name() + "' has no transform.");
    eng::Vec3 start = _startScale;
    eng::Sequence sequence = eng::Tweens::CreateSequence();
    sequence.AppendCallback([content, start] {
        if (content) content->GetTransform().SetLocalScale(start);
    });
    sequence.Append(eng::Tweens::Scale(content->GetTransform(), _finishScale, Duration()).SetEase(Ease()));
    // Ties the sequence to the object being scaled, which need not be the one holding this
    // component.
    sequence.SetLink(content);
    co_await sequence;
}

}  // namespace carrom
