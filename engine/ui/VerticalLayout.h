/*
 * Runs the shared layout code with its flag true, axis 0 for horizontal and 1 for vertical. Only
 * the horizontal input pass also runs the LayoutGroup step, before its own calculation.
 */
#pragma once
#include "engine/ui/HorizontalOrVerticalLayout.h"

namespace eng {

// Children one under the other, top to bottom.
class VerticalLayout : public HorizontalOrVerticalLayout {
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace eng
