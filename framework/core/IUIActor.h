#pragma once
#include "engine/ui/RectTransform.h"
#include "framework/core/IActor.h"

namespace carrom {

// An actor of the interface, with its UI rectangle.
class IUIActor : public virtual IActor {
public:
    virtual eng::RectTransform& UiRect() = 0;
};

}  // namespace carrom
