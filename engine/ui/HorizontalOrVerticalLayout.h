#pragma once
#include "engine/ui/LayoutGroup.h"

namespace eng {

class RectTransform;

// A row or column. Spacing between children; with child size control the children take sizes from
// their layout elements (stretched by the free space when flexible or force-expanded), otherwise
// they keep their own sizes and are only placed. Both default to off.
class HorizontalOrVerticalLayout : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    bool ChildControlWidth() const { return _controlWidth; }
    void SetChildControlWidth(bool value) { _controlWidth = value; }
    bool ChildControlHeight() const { return _controlHeight; }
    void SetChildControlHeight(bool value) { _controlHeight = value; }
    bool ChildForceExpandWidth() const { return _expandWidth; }
    void SetChildForceExpandWidth(bool value) { _expandWidth = value; }
    bool ChildForceExpandHeight() const { return _expandHeight; }
    void SetChildForceExpandHeight(bool value) { _expandHeight = value; }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;

    float _spacing = 0;
    bool _controlWidth = false, _controlHeight = false;
    bool _expandWidth = false, _expandHeight = false;
};

}  // namespace eng
