/*
 * Runs the layout pass as two recursive walks per axis: CalculateInput gathers requests from the
 * leaves up, then Control applies sizes from the root down. Inactive objects are left out together
 * with everything under them.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

void CalculateInput(SceneObject& object, int axis) {
    if (!object.ActiveInHierarchy()) return;
    // Children go first because a container's own request may be built from theirs.
    for (auto& child : object.Children()) CalculateInput(*child, axis);
    for (auto& c : object.Components()) {
        auto* e = SceneObject::As<ILayoutElement>(c.get());
        if (!e || !c->Enabled()) continue;
        if (axis == 0)
            e->CalculateLayoutInputHorizontal();
        else
            e->CalculateLayoutInputVertical();
    }
}

void Control(SceneObject& object, int axis) {
    // An object without a RectTransform ends this walk for its whole branch, though CalculateInput
    // still descends through it.
    if (!object.ActiveInHierarchy() || !object.GetComponent<RectTransform>()) return;
    std::vector<ILayoutController*> controllers;
    for (int pass = 0; pass < 2; ++pass) {
        for (auto& c : object.Components()) {
            auto* controller = SceneObject::As<ILayoutController>(c.get());
            // Size fitters on the element come first, then the containers that place its children.
            if (controller && c->Enabled() && controller->ControlsSelf() == (pass == 0))
                controllers.push_back(controller);
        }
    }
    // Controllers run only after both kinds are collected, so those that size the element itself
    // finish before those that place its children.
    for (auto* controller : controllers) {
        if (axis == 0)
            controller->SetLayoutHorizontal();
        else
            controller->SetLayoutVertical();
    }
    // Children come after their parent, whose controllers may just have changed their sizes.
    for (auto& child : object.Children()) Control(*child, axis);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    SceneObject& object = root.GetObject();
    // Both walks finish for x before y starts, so vertical requests can use final widths.
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInput(object, axis);
        Control(object, axis);
    }
    root.ForceUpdateRectTransforms();
}

}  // namespace eng
