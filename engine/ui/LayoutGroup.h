#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"

namespace eng {

class RectTransform;

enum class UiAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Base of the containers that place their children (the active ones that do not ignore layout).
// Placed children are anchored to the container's top-left corner; their positions and, where the
// container controls them, their sizes are written every layout pass.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    LayoutGroup() { AddRole(ILayoutElement::Role);  AddRole(ILayoutController::Role); }
    Padding GetPadding() const { return _padding; }
    void SetPadding(Padding padding) { _padding = padding; }
    UiAlignment ChildAlignment() const { return _alignment; }
    void SetChildAlignment(UiAlignment alignment) { _alignment = alignment; }

    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return _totalMin[0]; }
    float PreferredWidth() const override { return _totalPreferred[0]; }
    float FlexibleWidth() const override { return _totalFlexible[0]; }
    float MinHeight() const override { return _totalMin[1]; }
    float PreferredHeight() const override { return _totalPreferred[1]; }
    float FlexibleHeight() const override { return _totalFlexible[1]; }

protected:
    RectTransform& Rect() const;
    const std::vector<RectTransform*>& Children() const { return _children; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float PaddingAlong(int axis) const;
    float AlignmentOnAxis(int axis) const;
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);

    float _totalMin[2] = {0, 0};
    float _totalPreferred[2] = {0, 0};
    float _totalFlexible[2] = {0, 0};

private:
    Padding _padding;
    UiAlignment _alignment = UiAlignment::UpperLeft;
    std::vector<RectTransform*> _children;
};

}  // namespace eng
