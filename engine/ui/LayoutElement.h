/*
 * Stores minimum, preferred and flexible sizes and returns them unchanged through the
 * ILayoutElement interface, where LayoutUtility weighs them against the other layout elements on
 * the same object. The setters only store, so a new value takes effect when a layout pass next
 * reads it.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace eng {

// Sizes set by hand for the layout containers (negative: no opinion), or leaving the layout entirely.
class LayoutElement : public Component, public ILayoutElement {
public:
    LayoutElement() { AddRole(ILayoutElement::Role); }
    bool IgnoreLayout() const { return _ignore; }
    void SetIgnoreLayout(bool ignore) { _ignore = ignore; }
    void SetMinWidth(float v) { _minWidth = v; }
    void SetMinHeight(float v) { _minHeight = v; }
    void SetPreferredWidth(float v) { _preferredWidth = v; }
    void SetPreferredHeight(float v) { _preferredHeight = v; }
    void SetFlexibleWidth(float v) { _flexibleWidth = v; }
    void SetFlexibleHeight(float v) { _flexibleHeight = v; }
    void SetLayoutPriority(int p) { _priority = p; }

    float MinWidth() const override { return _minWidth; }
    float PreferredWidth() const override { return _preferredWidth; }
    float FlexibleWidth() const override { return _flexibleWidth; }
    float MinHeight() const override { return _minHeight; }
    float PreferredHeight() const override { return _preferredHeight; }
    float FlexibleHeight() const override { return _flexibleHeight; }
    int LayoutPriority() const override { return _priority; }

private:
    bool _ignore = false;
    // Negative values are skipped by LayoutUtility before priorities are compared, so an unset
    // size never hides another element's value. Zero does count as an opinion.
    float _minWidth = -1, _minHeight = -1, _preferredWidth = -1, _preferredHeight = -1;
    float _flexibleWidth = -1, _flexibleHeight = -1;
    // The highest priority with a non-negative value wins, even when its value is smaller.
    int _priority = 1;
};

}  // namespace eng
