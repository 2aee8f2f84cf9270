#pragma once
#include "engine/core/Component.h"

namespace eng {

// Sizes an element offers to the layout containers above it. A negative value means "no opinion";
// among components of one object the highest priority with an opinion wins.
class ILayoutElement {
public:
    // Its components set it, so that walks and look-ups skip every other component.
    static constexpr ComponentRole Role = ComponentRole::LayoutElement;
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
    virtual int LayoutPriority() const { return 0; }
};

}  // namespace eng
