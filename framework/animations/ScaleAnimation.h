#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/animations/TweenAnimationElement.h"

namespace carrom {

// Scales a transform: its local scale jumps to the start value when the tween begins, then moves to the
// finish value.
class ScaleAnimation final : public TweenAnimationElement {
public:
    // The object whose transform is scaled.
    void SetContentTransform(eng::SceneObject* content) { _contentTransform = content; }
    void SetStartScale(eng::Vec3 scale) { _startScale = scale; }
    void SetFinishScale(eng::Vec3 scale) { _finishScale = scale; }

    // Fails with std::logic_error when the transform is missing.
    eng::Task<> AnimateAsync() override;

private:
    eng::Ref<eng::SceneObject> _contentTransform;
    eng::Vec3 _startScale;
    eng::Vec3 _finishScale;
};

}  // namespace carrom
