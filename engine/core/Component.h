#pragma once
#include <cstdint>

#include "engine/core/Ref.h"

namespace eng {

class SceneObject;
class Transform;
class Engine;

// A piece of behaviour attached to a scene object. The engine calls the hooks in one defined order:
//   OnCreated   once, when the object is first active in the hierarchy (at once if it already is);
//   OnEnabled   whenever the component becomes enabled and its object active in the hierarchy;
//   OnStart     once, at the start phase of the frame after it was first enabled, before its first update;
//   OnUpdate / OnLateUpdate / OnFixedUpdate   each frame (or fixed step) while active and enabled;
//   OnDisabled  when it stops being enabled-and-active, including just before destruction;
//   OnDestroyed when it is destroyed, if OnCreated ran.
// Inactive objects and disabled components get no frame callbacks.
// What the frame loop's walks look for on an object, so that finding it costs a bit test instead of a
// look-up by type: the bases of the render and UI floors set their own.
// A class with a role names it as `static constexpr ComponentRole Role`, and `GetComponent` then looks at
// the components with that role only.
enum class ComponentRole : uint16_t {
    Drawn = 1,
    AlphaGroup = 2,
    Graphic = 4,
    Canvas = 8,
    Mask = 16,
    RectTransform = 32,
    LayoutElement = 64,
    LayoutController = 128,
};

class Component : public EngineObject {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& GetObject() const { return *_object; }
    Transform& GetTransform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Inline: physics and the shot recording ask it of every body at every step.
    bool IsActiveAndEnabled() const { return _enabled && _objectActive && *_objectActive; }
    // Goes up whenever any component is enabled, disabled or added, or any object turns active or
    // inactive in its hierarchy or is destroyed: while it stays the same, every `IsActiveAndEnabled`
    // read meanwhile still holds.
    static uint64_t ActivityStamp() { return _activityStamp; }

    // Deferred to the end of the frame, like object destruction.
    void Destroy();

    bool HasRole(ComponentRole role) const { return (_roles & static_cast<uint16_t>(role)) != 0; }
    bool IsDestroyPending() const { return _destroyPending; }

protected:
    void AddRole(ComponentRole role) { _roles |= static_cast<uint16_t>(role); }

    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // Engine pieces (physics) that mirror the object's layer.
    virtual void OnLayerChanged() {}

private:
    friend class SceneObject;
    friend class Engine;

    static inline uint64_t _activityStamp = 0;

    SceneObject* _object = nullptr;
    const bool* _objectActive = nullptr;  // the object's active-in-hierarchy flag
    bool _enabled = true;
    uint16_t _roles = 0;
    bool _created = false;
    bool _running = false;  // OnEnabled ran and OnDisabled has not
    bool _started = false;
    bool _destroyPending = false;
    bool _destroyHookRan = false;
    size_t _liveIndex = SIZE_MAX;
};

}  // namespace eng
