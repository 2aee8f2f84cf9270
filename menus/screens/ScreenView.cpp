/*
 * Shows and hides a panel by enabling its canvas or, in the object variant, by activating its
 * whole object; neither waits for anything. An empty canvas reference is looked up again, and
 * without a canvas nothing happens.
 */
#include "menus/screens/ScreenView.h"

#include "engine/core/SceneObject.h"

namespace carrom {

eng::Task<> ScreenView::ShowAsync() {
    if (!_canvas) _canvas = GetObject().GetComponent<eng::Canvas>();
    if (auto* canvas = _canvas.Get()) canvas->SetEnabled(true);
    co_return;
}

eng::Task<> ScreenView::HideAsync() {
    if (!_canvas) _canvas = GetObject().GetComponent<eng::Canvas>();
    if (auto* canvas = _canvas.Get()) canvas->SetEnabled(false);
    co_return;
}

eng::Task<> ObjectScreenView::ShowAsync() {
    GetObject().SetActive(true);
    co_return;
}

eng::Task<> ObjectScreenView::HideAsync() {
    GetObject().SetActive(false);
    co_return;
}

}  // namespace carrom
