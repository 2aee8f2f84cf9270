/*
 * Holds a list of canvases it does not own and serves two callers from it: the frame's Layout hook
 * and the pointer router. The constructor registers with both and the destructor undoes both. A
 * canvas has to be removed before it dies, because the loops dereference the stored pointers.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/input/PointerRouter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace eng {

UiSystem::UiSystem(Engine& engine) : _engine(engine) {
    engine.Service<PointerRouter>().AddRaycaster(*this);
    _hook = engine.AddHook(FramePhase::Layout, [this] { LayoutNow(); });
}

UiSystem::~UiSystem() {
    _engine.RemoveHook(_hook);
    if (auto* router = _engine.FindService<PointerRouter>()) router->RemoveRaycaster(*this);
}

void UiSystem::AddCanvas(Canvas& canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end()) _canvases.push_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase(_canvases, &canvas);
}

void UiSystem::LayoutNow() {
    // A copy, so that canvases added or removed during layout do not disturb the loop.
    auto canvases = _canvases;
    for (Canvas* canvas : canvases) {
        if (!canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) continue;
        canvas->UpdateRootTransform();
        LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(canvas->GetObject()));
    }
}

void UiSystem::Raycast(Vec2 screen, std::vector<RaycastResult>& hits) {
    for (Canvas* canvas : _canvases) {
        if (!canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) continue;
        // Only the hits this canvas appends get the module: with 2 hits already there and 3 added,
        // indexes 2 to 4.
        size_t first = hits.size();
        canvas->Raycast(screen, hits);
        for (size_t i = first; i < hits.size(); ++i) hits[i].module = this;
    }
}

}  // namespace eng
