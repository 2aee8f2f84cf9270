/*
 * Builds and rearranges the tree of scene objects and keeps the cached active-in-hierarchy flags
 * in step with it. An object is owned by one list, its parent's children or its scene's roots, and
 * Detach hands that ownership over during a move. Create, SetActive and SetParent end in
 * RefreshActive, which carries a change down the subtree and has the engine run the component
 * hooks; Attach does this for a single new component. Destroy only marks the object and queues it
 * with the engine.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace eng {
namespace {

// The setter comes from the caller because `_scene` is private: a lambda written inside a member
// function may touch it, this free function may not.
void SetSceneRecursive(SceneObject& object, Scene* scene, auto& setter) {
    setter(object, scene);
    for (auto& child : object.Children()) SetSceneRecursive(*child, scene, setter);
}

}  // namespace

SceneObject::SceneObject(std::string name, Scene* scene) : _name(std::move(name)), _scene(scene) {}

// Left to themselves, members are destroyed in reverse order of declaration, which would drop the
// components before the children.
SceneObject::~SceneObject() {
    // Children first, then our components; liveness goes with EngineObject.
    _children.clear();
    _components.clear();
}

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    if (parent) {
        auto object = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), parent->_scene));
        SceneObject& ref = *object;
        ref._parent = parent;
        parent->_children.push_back(std::move(object));
        ref.RefreshActive();
        return ref;
    }
    return Create(std::move(name), Engine::Current().Scenes().CreationScene());
}

SceneObject& SceneObject::Create(std::string name, Scene& scene) {
    auto object = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), &scene));
    SceneObject& ref = *object;
    scene._roots.push_back(std::move(object));
    // The object has no components yet, so this settles its flag without running hooks. In a scene
    // not yet activated the flag stays false.
    ref.RefreshActive();
    return ref;
}

void SceneObject::SetLayer(int layer) {
    if (_layer == layer) return;
    _layer = layer;
    // Walks by index because a hook that adds a component may reallocate the vector.
    for (size_t i = 0; i < _components.size(); ++i) _components[i]->OnLayerChanged();
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActive();
}

bool SceneObject::ParentChainActive() const {
    // Reads the parent's cached flag, not the whole chain, so a parent's flag must be updated
    // before its children are asked.
    if (_parent) return _parent->_activeInHierarchy;
    return _scene && _scene->_activated;
}

void SceneObject::RefreshActive() {
    bool should = _activeSelf && ParentChainActive();
    if (should == _activeInHierarchy) return;

    // Collect the subtree whose state changes, set every flag first, then run the hooks: all creation
    // hooks before any enable hook, so a component may rely on its siblings being created.
    std::vector<SceneObject*> changed;
    auto collect = [&](auto& self, SceneObject& o) -> void {
        bool now = o._activeSelf && o.ParentChainActive();
        // An unchanged object ends the walk on its branch. For example, when a parent turns on, a
        // child whose own flag is off computes false, matches its stored false, and nothing below
        // it can change either.
        if (now == o._activeInHierarchy) return;
        o._activeInHierarchy = now;
        ++Component::_activityStamp;
        changed.push_back(&o);
        for (auto& child : o._children) self(self, *child);
    };
    collect(collect, *this);

    Engine& engine = Engine::Current();
    if (should) {
        // The flag is tested again for each component because an earlier hook may have switched
        // the object off.
        for (SceneObject* o : changed)
            for (size_t i = 0; i < o->_components.size(); ++i)
                if (!o->_components[i]->_created && o->_activeInHierarchy) engine.RunCreated(*o->_components[i]);
        for (SceneObject* o : changed)
            for (size_t i = 0; i < o->_components.size(); ++i) {
                Component& c = *o->_components[i];
                if (c._enabled && !c._running && c._created && o->_activeInHierarchy) engine.RunEnabled(c);
            }
    } else {
        for (SceneObject* o : changed)
            for (size_t i = 0; i < o->_components.size(); ++i) engine.RunDisabled(*o->_components[i]);
    }
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._object = this;
    // The component keeps a pointer to the flag itself, so later changes reach it without another
    // assignment.
    c._objectActive = &_activeInHierarchy;
    ++Component::_activityStamp;
    _components.push_back(std::move(component));
    ++_componentsVersion;
    if (_activeInHierarchy) {
        Engine& engine = Engine::Current();
        engine.RunCreated(c);
        // The creation hook may have deactivated the object, disabled the component or already got
        // it running, so all three are checked afresh.
        if (c._enabled && _activeInHierarchy && !c._running) engine.RunEnabled(c);
    }
}

int SceneObject::SiblingIndex() const {
    const auto& list = _parent ? _parent->_children : _scene->_roots;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = _parent ? _parent->_children : _scene->_roots;
    int current = SiblingIndex();
    if (current < 0) return;
    // Out-of-range requests go to the nearest end: in a list of three, 9 becomes 2 and -4 becomes
    // 0.
    int target = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (target == current) return;
    auto self = std::move(list[current]);
    // The target is the position in the finished list. Moving A to 2 in A B C D leaves B C D after
    // the erase, and the insert gives B C A D.
    list.erase(list.begin() + current);
    list.insert(list.begin() + target, std::move(self));
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (auto& child : _children)
        if (child->_name == name && !child->_destroyPending) return child.get();
    return nullptr;
}

// Picks the list through `_parent` and leaves `_parent` and `_scene` as they were. The caller must
// store the returned pointer in a new list, or the object is destroyed with it.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    auto& list = _parent ? _parent->_children : _scene->_roots;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == this) {
            auto self = std::move(*it);
            list.erase(it);
            return self;
        }
    throw std::logic_error("scene object is not in its parent's list");
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // Walks up from the new parent; meeting this object on the way would mean a cycle that owns
    // itself.
    for (SceneObject* p = parent; p; p = p->_parent)
        if (p == this) throw std::invalid_argument("an object cannot become a child of itself or its children");

    // The world values must be read while the old parent is still in place.
    Vec3 worldPos = _transform.Position();
    Vec3 worldEuler = _transform.EulerAngles();
    Vec3 worldScale = _transform.LossyScale();

    // Must come before `_parent` changes, since Detach uses it to find the current list.
    auto self = Detach();
    Scene* scene = parent ? parent->_scene : _scene;
    _parent = parent;
    if (parent)
        parent->_children.push_back(std::move(self));
    else
        scene->_roots.push_back(std::move(self));
    if (scene != _scene) {
        auto setter = [](SceneObject& o, Scene* s) { o._scene = s; };
        SetSceneRecursive(*this, scene, setter);
    }

    _transform.Invalidate();
    if (worldPositionStays) {
        _transform.SetPosition(worldPos);
        _transform.SetEulerAngles(worldEuler);
        Vec3 parentScale = parent ? parent->_transform.LossyScale() : Vec3::One();
        // Undoes the new parent's scale: world 6 under a parent of 2 gives local 3. A parent scale
        // of 0 can't be divided out, so the world value is kept as the local one.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        _transform.SetLocalScale(
            {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y), div(worldScale.z, parentScale.z)});
    }
    RefreshActive();
}

void SceneObject::Destroy() {
    if (_destroyPending || !IsAlive()) return;
    // Set at once, so a second call does nothing and searches by name skip the object while it's
    // still in its list.
    _destroyPending = true;
    Engine::Current().QueueDestroy(*this);
}

}  // namespace eng
