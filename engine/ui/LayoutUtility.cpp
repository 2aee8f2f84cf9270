/*
 * Answers what a rectangle asks of its container by scanning the components on its object. The
 * three size queries share one selection rule in Property and differ only in the getter they pass.
 * Nothing is cached, so each call reflects the current values and enabled states.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/core/SceneObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// Picks the value with the highest priority, and the largest one among equals, so component order
// does not matter. For example, 50 at priority 1 beats 80 at priority 0, but 50 and 80 both at
// priority 1 give 80. The fallback is returned when no enabled element gives a non-negative value.
template <class F>
float Property(const RectTransform& rect, F&& get, float fallback) {
    float best = fallback;
    int bestPriority = INT_MIN;
    for (auto& c : rect.GetObject().Components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e || !c->Enabled()) continue;
        float value = get(*e);
        if (value < 0) continue;
        int priority = e->LayoutPriority();
        if (priority > bestPriority) {
            bestPriority = priority;
            best = value;
        } else if (priority == bestPriority && value > best) {
            best = value;
        }
    }
    return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](ILayoutElement& e) { return e.MinWidth(); }, 0)
                     : Property(
                           rect, [](ILayoutElement& e) { return e.MinHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    float preferred = axis == 0 ? Property(
                                      rect, [](ILayoutElement& e) { return e.PreferredWidth(); }, 0)
                                : Property(
                                      rect, [](ILayoutElement& e) { return e.PreferredHeight(); }, 0);
    // Minimum and preferred may come from different components, so a preferred 40 with a minimum
    // of 60 yields 60.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](ILayoutElement& e) { return e.FlexibleWidth(); }, 0)
                     : Property(
                           rect, [](ILayoutElement& e) { return e.FlexibleHeight(); }, 0);
}

bool LayoutUtility::IgnoresLayout(const SceneObject& object) {
    std::vector<LayoutElement*> elements;
    object.GetComponents(elements);
    // One enabled element with the flag is enough; a disabled one has no say.
    for (auto* e : elements)
        if (e->Enabled() && e->IgnoreLayout()) return true;
    return false;
}

}  // namespace eng
