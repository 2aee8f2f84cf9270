/*
 * Switches a tab's content on and off in three ways: by its object, its canvas or its screen
 * controller.
 */
#include "menus/tabs/TabPage.h"

#include "engine/core/SceneObject.h"

namespace carrom {

void TabPage::SetActive(bool value) {
    GetObject().SetActive(value);
}

eng::Canvas* CanvasTabPage::PageCanvas() {
    // Looked up on first use and kept; while none is found, each call looks again.
    if (!_canvas) _canvas = GetObject().GetComponent<eng::Canvas>();
    return _canvas.Get();
}

void CanvasTabPage::SetActive(bool value) {
    if (auto* canvas = PageCanvas()) canvas->SetEnabled(value);
}

void ScreenControllerTabPage::SetActive(bool value) {
    if (!_controller) _controller = GetObject().GetComponent<ScreenControllerBase>();
    auto* controller = _controller.Get();
    if (!controller) return;
    // Nobody awaits the transition, so SetActive returns before it has to be finished.
    eng::Forget(value ? controller->ShowAsync() : controller->HideAsync());
}

}  // namespace carrom
