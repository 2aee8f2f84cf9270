/*
 * Passes every layout step to the shared row-or-column code, with axis 0 for horizontal, 1 for
 * vertical, and `isVertical` false throughout.
 */
#pragma once
#include "engine/ui/HorizontalOrVerticalLayout.h"

namespace eng {

// Children side by side, left to right.
class HorizontalLayout : public HorizontalOrVerticalLayout {
public:
    void CalculateLayoutInputHorizontal() override {
        // This override replaces the group's own step, so it must be called explicitly.
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

}  // namespace eng
