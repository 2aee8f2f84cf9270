#pragma once
#include "engine/core/Component.h"

namespace eng {

// Components that set sizes and places: on its own rectangle (size fitters, first) or its children's.
class ILayoutController {
public:
    static constexpr ComponentRole Role = ComponentRole::LayoutController;
    virtual ~ILayoutController() = default;
    virtual bool ControlsSelf() const { return false; }
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

}  // namespace eng
