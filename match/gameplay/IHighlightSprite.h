#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

namespace carrom {

// One glow of the pieces' highlight sweep.
class IHighlightSprite {
public:
    virtual ~IHighlightSprite() = default;

    // Shown at its lowest alpha.
    virtual void Prepare() = 0;
    virtual void SetPosition(eng::Vec3 position) = 0;
    // A new glow up and down, kept as the running one.
    virtual eng::Sequence HighlightTween() = 0;
    // Hidden, its running glow stopped.
    virtual void Kill() = 0;
};

}  // namespace carrom
