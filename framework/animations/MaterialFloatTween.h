#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace carrom {

// A tween of one float property of a material, from its value when the tween starts; it dies with `owner`.
inline eng::Tween MaterialFloatTween(std::shared_ptr<eng::Material> material, int property, float end, float duration,
                                     eng::SceneObject& owner) {
    eng::Tween tween = eng::Tweens::To<float>(
        [material, property] { return material->GetFloat(property); },
        [material, property](float value) { material->SetFloat(property, value); }, end, duration);
    tween.SetLink(eng::Ref<eng::SceneObject>(owner));
    return tween;
}

}  // namespace carrom
