#pragma once
#include "engine/core/Component.h"
#include "engine/ui/ILayoutController.h"

namespace eng {

// Sizes its own element to what its content asks for (a list's height to its rows, a label to its text).
class ContentSizeFitter : public Component, public ILayoutController {
public:
    ContentSizeFitter() { AddRole(ILayoutController::Role); }
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return _horizontal; }
    void SetHorizontalFit(FitMode mode) { _horizontal = mode; }
    FitMode VerticalFit() const { return _vertical; }
    void SetVerticalFit(FitMode mode) { _vertical = mode; }

    bool ControlsSelf() const override { return true; }
    void SetLayoutHorizontal() override { Fit(0, _horizontal); }
    void SetLayoutVertical() override { Fit(1, _vertical); }

private:
    void Fit(int axis, FitMode mode);

    FitMode _horizontal = FitMode::Unconstrained;
    FitMode _vertical = FitMode::Unconstrained;
};

}  // namespace eng
