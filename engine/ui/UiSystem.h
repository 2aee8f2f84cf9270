#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/IRaycaster.h"

namespace eng {

class Canvas;

// The per-engine UI: fits every root canvas to the screen and lays it out in FramePhase::Layout,
// and offers the canvases' graphics to the pointer router as touch targets.
class UiSystem final : public IRaycaster {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    // Every enabled canvas fitted and laid out now.
    void LayoutNow();
    void Raycast(Vec2 screenPosition, std::vector<RaycastResult>& hits) override;

private:
    Engine& _engine;
    HookId _hook;
    std::vector<Canvas*> _canvases;
};

}  // namespace eng
