/*
 * Plays a fade as a sequence of two steps, a jump to the start alpha and an eased tween to the
 * finish alpha, and awaits it.
 */
#include "framework/animations/FadeAnimation.h"

#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace carrom {

eng::Task<> FadeAnimation::AnimateAsync() {
    // The callbacks capture this local reference and the copied start value instead of `this`, so
    // they do not depend on the element staying alive.
    eng::Ref<eng::AlphaGroup> group = _canvasGroup;
    if (!group) throw std::logic_error("The fade animation of '" + GetObject().Name() + "' has no canvas group.");
    float start = _startAlpha;
    eng::Sequence sequence = eng::Tweens::CreateSequence();
    // Placed ahead of the tween so that its getter reads the start value: from 0 to 1, a group
    // left at 1 is first set to 0 and then rises.
    sequence.AppendCallback([group, start] {
        if (group) group->SetAlpha(start);
    });
    sequence.Append(eng::Tweens::To<float>([group] { return group ? group->Alpha() : 0.0f; },
                                           [group](float alpha) {
                                               if (group) group->SetAlpha(alpha);
                                           },
                                           _finishAlpha, Duration())
                        .SetEase(Ease()));
    // Linked to the group's object, not the element's, since the group is what the tween changes.
    sequence.SetLink(&group->GetObject());
    // Nothing of this element is touched after the wait: it may be gone by then.
    co_await sequence;
}

}  // namespace carrom
