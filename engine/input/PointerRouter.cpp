/*
 * Turns down, move and up events into handler calls on scene objects, made at once and not at the
 * next frame. SDL events from OnEvent and injected ones meet in PointerDown, PointerMove and
 * PointerUp, which share _data; _active is set by the down and cleared by Reset at the end of the
 * up, and without it moves and ups are ignored. Each step calls Hover to refresh the position and
 * the topmost hit, then finds its targets up the parent chain or uses those stored at the press.
 */
#include "engine/input/PointerRouter.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/InputState.h"
#include "engine/input/ScreenCoordinates.h"
#include "engine/log/Log.h"

namespace eng {

PointerRouter::PointerRouter(Engine& engine) : _engine(engine) {
    engine.Service<InputState>();  // touches the router injects are polled there too
    _listener = engine.AddEventListener([this](const SDL_Event& e) { OnEvent(e); });
    _raycasters.push_back(&_worldHits);
}

PointerRouter::~PointerRouter() {
    _engine.RemoveEventListener(_listener);
}

// Keeps a throwing handler from breaking the gesture: Execute goes on to the next handler, and
// PointerUp still reaches Reset, without which _active would stay set and block later presses.
void PointerRouter::Guard(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        EngineLog::Exception(e);
    } catch (...) {
        EngineLog::Error("unknown exception in a pointer handler");
    }
}

void PointerRouter::AddRaycaster(IRaycaster& raycaster) {
    if (std::find(_raycasters.begin(), _raycasters.end(), &raycaster) == _raycasters.end())
        _raycasters.push_back(&raycaster);
}

// The list holds plain pointers it does not own, so a raycaster must be removed before it is
// destroyed.
void PointerRouter::RemoveRaycaster(IRaycaster& raycaster) {
    std::erase(_raycasters, &raycaster);
}

void PointerRouter::RaycastAll(Vec2 screen, std::vector<RaycastResult>& hits) {
    hits.clear();
    // Iterates over a copy, so a raycaster that adds or removes one during the call does not
    // invalidate the loop.
    auto raycasters = _raycasters;
    for (IRaycaster* r : raycasters) r->Raycast(screen, hits);
    // The sort is stable: hits that tie on every key keep the order in which their raycasters were
    // registered.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return a.IsAbove(b); });
}

void PointerRouter::SetSelectedObject(SceneObject* object) {
    if (_selected.Get() == object) return;
    // The selection changes before the callbacks run, so OnDeselect already sees the new object in
    // SelectedObject(). A null object only deselects.
    Ref<SceneObject> previous = _selected;
    _selected = object;
    Execute<IDeselectHandler>(previous.Get(), [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void PointerRouter::Hover(Vec2 position) {
    // Taken before the position is overwritten: a move from (100, 200) to (104, 197) gives (4,
    // -3).
    _data.delta = position - _data.position;
    _data.position = position;
    std::vector<RaycastResult> hits;
    RaycastAll(position, hits);
    _data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
}

void PointerRouter::InjectPointerDown(Vec2 position, int64_t pointerId) {
    // Checked here as well as in PointerDown, so that InputState is not given a touch the router
    // ignores.
    if (_active) return;
    _engine.Service<InputState>().InjectTouch(pointerId, position, TouchPhase::Began);
    PointerDown(position, pointerId);
}

void PointerRouter::InjectPointerMove(Vec2 position) {
    if (!_active) return;
    _engine.Service<InputState>().InjectTouch(_data.pointerId, position, TouchPhase::Moved);
    PointerMove(position);
}

void PointerRouter::InjectPointerUp(Vec2 position) {
    if (!_active) return;
    _engine.Service<InputState>().InjectTouch(_data.pointerId, position, TouchPhase::Ended);
    PointerUp(position);
}

void PointerRouter::PointerDown(Vec2 position, int64_t pointerId) {
    if (_active) return;  // one pointer at a time: later fingers are ignored
    _active = true;
    _data = PointerEventData{};
    _data.pointerId = pointerId;
    _data.position = position;
    _data.pressPosition = position;
    _data.eligibleForClick = true;
    Hover(position);
    _data.delta = {};
    _data.pointerPressRaycast = _data.pointerCurrentRaycast;
    SceneObject* over = _data.pointerCurrentRaycast.object.Get();

    // A press anywhere but on the selected object (or inside it) ends its selection.
    if (GetEventHandler<ISelectHandler>(over) != _selected.Get()) SetSelectedObject(nullptr);

    SceneObject* pressed =
        ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(_data); });
    // An object that only takes clicks still counts as pressed, and gets the pointer-up if it
    // handles one.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over);
    _data.pointerPress = pressed;
    _data.rawPointerPress = over;
    // Kept apart from pointerPress, because a child may take the press while its parent takes the
    // click.
    _data.pointerClick = GetEventHandler<IPointerClickHandler>(over);
    _data.pointerDrag = GetEventHandler<IDragHandler>(over);
    Execute<IInitializePotentialDragHandler>(
        _data.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(_data); });
}

void PointerRouter::PointerMove(Vec2 position) {
    if (!_active) return;
    Hover(position);
    SceneObject* drag = _data.pointerDrag.Get();
    if (!drag) return;
    if (!_data.dragging) {
        // Measured from the press, not from the last event. With the default threshold of 10, a
        // press at (100, 100) starts a drag at (106, 108), exactly 10 away, but not at (105, 108),
        // about 9.4 away.
        float moved = (_data.pressPosition - position).Magnitude();
        if (!_data.useDragThreshold || moved >= _dragThreshold) {
            Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(_data); });
            _data.dragging = true;
        }
    }
    if (!_data.dragging) return;
    // A drag never ends in a click, whoever took the press; a press held elsewhere is let go at once.
    _data.eligibleForClick = false;
    if (_data.pointerPress.Get() != drag) {
        Execute<IPointerUpHandler>(_data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
        // Cleared so that PointerUp does not send this object a second pointer-up.
        _data.pointerPress = nullptr;
        _data.rawPointerPress = nullptr;
    }
    // Read from the Ref again, since a handler called above may have destroyed the target. The
    // move that starts a drag also sends its first OnDrag.
    Execute<IDragHandler>(_data.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(_data); });
}

void PointerRouter::PointerUp(Vec2 position) {
    if (!_active) return;
    Hover(position);
    SceneObject* over = _data.pointerCurrentRaycast.object.Get();
    Execute<IPointerUpHandler>(_data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
    // Looked up again under the release point: pressing one button and releasing over another
    // clicks neither, while leaving a button and coming back still clicks if no drag began.
    SceneObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
    if (_data.eligibleForClick && clickHandler && _data.pointerClick.Get() == clickHandler)
        Execute<IPointerClickHandler>(clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(_data); });
    if (_data.dragging)
        Execute<IEndDragHandler>(_data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(_data); });
    // Comes last, so the up, click and end-drag handlers still see the full state; a press
    // injected from inside them is ignored.
    Reset();
}

void PointerRouter::InjectScroll(Vec2 position, Vec2 delta) {
    // Uses its own event data, so scrolling during a press leaves that press and its drag
    // untouched.
    PointerEventData data;
    data.pointerId = -1;
    data.position = position;
    data.scrollDelta = delta;
    std::vector<RaycastResult> hits;
    RaycastAll(position, hits);
    if (!hits.empty()) data.pointerCurrentRaycast = hits.front();
    ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.object.Get(),
                                     [&](IScrollHandler& h) { h.OnScroll(data); });
}

void PointerRouter::InjectClick(Vec2 position) {
    // With no pointer down yet, both touches reach InputState before its next frame, which shows
    // Began; Ended follows one frame later.
    InjectPointerDown(position);
    InjectPointerUp(position);
}

void PointerRouter::Reset() {
    _active = false;
    _data.pointerPress = nullptr;
    _data.rawPointerPress = nullptr;
    _data.pointerClick = nullptr;
    _data.pointerDrag = nullptr;
    _data.dragging = false;
    _data.eligibleForClick = false;
}

void PointerRouter::OnEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Mouse copies of touches are dropped, or a tap would count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            _mousePosition = ScreenCoordinates::FromWindow(_engine, float(e.button.x), float(e.button.y));
            PointerDown(_mousePosition, -1);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            _mousePosition = ScreenCoordinates::FromWindow(_engine, float(e.motion.x), float(e.motion.y));
            if (_active && _data.pointerId == -1) PointerMove(_mousePosition);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            _mousePosition = ScreenCoordinates::FromWindow(_engine, float(e.button.x), float(e.button.y));
            if (_active && _data.pointerId == -1) PointerUp(_mousePosition);
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // The scroll is aimed at the last position a mouse event gave.
            InjectScroll(_mousePosition, {float(e.wheel.x), float(e.wheel.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            Vec2 p = ScreenCoordinates::FromTouch(_engine, e.tfinger.x, e.tfinger.y);
            int64_t id = int64_t(e.tfinger.fingerId);
            // Only the finger that owns the press may move or end it: while finger 7 is down,
            // lifting finger 8 does nothing.
            if (e.type == SDL_FINGERDOWN)
                PointerDown(p, id);
            else if (_active && _data.pointerId == id && e.type == SDL_FINGERMOTION)
                PointerMove(p);
            else if (_active && _data.pointerId == id)
                PointerUp(p);
            break;
        }
        default:
            break;
    }
}

}  // namespace eng
