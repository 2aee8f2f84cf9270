#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/AlphaGroup.h"
#include "engine/tween/Tweens.h"

namespace carrom {

// Fades an alpha group that a layout may lack (then it only waits as long), ending with its object.
inline eng::Tween FadeGroup(eng::AlphaGroup* group, float alpha, float duration) {
    if (!group) return eng::Tweens::DelayedCall(duration, [] {});
    eng::Ref<eng::AlphaGroup> ref(group);
    return eng::Tweens::Fade([ref] { return ref ? ref->Alpha() : 0.0f; },
                             [ref](float a) {
                                 if (ref) ref->SetAlpha(a);
                             },
                             alpha, duration)
        .SetLink(eng::Ref<eng::SceneObject>(group->GetObject()));
}

}  // namespace carrom
