#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/IRaycaster.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/PointerHandlers.h"
#include "engine/input/WorldHitRaycaster.h"

namespace eng {

// The per-engine event system: follows one pointer (the first finger, or the mouse while no finger
// is down), finds what lies under it through the registered raycasters and sends the pointer events.
// A move of more than the drag threshold from the press starts a drag on the first object up the
// chain that takes drags and cancels the click; if the drag target is not the pressed object, the
// press ends at once (it gets its pointer-up), so scrolling a list never presses the button under it.
// SDL events arrive through the engine's event listeners; tests inject the same events.
class PointerRouter {
public:
    explicit PointerRouter(Engine& engine);
    ~PointerRouter();
    PointerRouter(const PointerRouter&) = delete;
    PointerRouter& operator=(const PointerRouter&) = delete;

    static PointerRouter& Current() { return Engine::Current().Service<PointerRouter>(); }

    void AddRaycaster(IRaycaster& raycaster);
    void RemoveRaycaster(IRaycaster& raycaster);
    WorldHitRaycaster& WorldHits() { return _worldHits; }

    // Every target under the point, topmost first.
    void RaycastAll(Vec2 screenPosition, std::vector<RaycastResult>& hits);

    // Screen pixels, top-left origin. Handled at once, and polled by Input as a touch from the next frame.
    void InjectPointerDown(Vec2 position, int64_t pointerId = 0);
    void InjectPointerMove(Vec2 position);
    void InjectPointerUp(Vec2 position);
    void InjectScroll(Vec2 position, Vec2 delta);
    // Down, then up at the same place: a tap.
    void InjectClick(Vec2 position);

    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }
    bool IsPointerDown() const { return _active; }
    const PointerEventData& Pointer() const { return _data; }

    SceneObject* SelectedObject() const { return _selected.Get(); }
    void SetSelectedObject(SceneObject* object);

    // The first object from `start` up the parent chain with a handler of kind H, or null.
    template <class H>
    static SceneObject* GetEventHandler(SceneObject* start) {
        for (SceneObject* o = start; o; o = o->Parent())
            if (HasHandler<H>(*o)) return o;
        return nullptr;
    }
    template <class H>
    static bool HasHandler(const SceneObject& object) {
        for (auto& c : object.Components())
            if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) return true;
        return false;
    }
    // Calls `f` on every active, enabled handler of kind H on `object`; says whether there was one.
    template <class H>
    static bool Execute(SceneObject* object, const std::function<void(H&)>& f) {
        if (!object) return false;
        std::vector<Ref<Component>> targets;
        for (auto& c : object->Components())
            if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) targets.emplace_back(c.get());
        for (auto& ref : targets) {
            Component* c = ref.Get();
            if (!c || !c->IsActiveAndEnabled()) continue;
            Guard([&] { f(*dynamic_cast<H*>(c)); });
        }
        return !targets.empty();
    }
    // Execute on the first object up the chain that has such a handler; returns that object.
    template <class H>
    static SceneObject* ExecuteHierarchy(SceneObject* start, const std::function<void(H&)>& f) {
        SceneObject* target = GetEventHandler<H>(start);
        Execute<H>(target, f);
        return target;
    }

private:
    static void Guard(const std::function<void()>& f);
    void OnEvent(const SDL_Event& event);
    void PointerDown(Vec2 position, int64_t pointerId);
    void PointerMove(Vec2 position);
    void PointerUp(Vec2 position);
    void Hover(Vec2 position);
    void Reset();

    Engine& _engine;
    HookId _listener = 0;
    std::vector<IRaycaster*> _raycasters;
    WorldHitRaycaster _worldHits;
    PointerEventData _data;
    bool _active = false;
    float _dragThreshold = 10;
    Ref<SceneObject> _selected;
    Vec2 _mousePosition;
};

}  // namespace eng
