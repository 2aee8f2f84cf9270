#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace eng {

template <class T>
concept OwnsRole = requires { typename T::RoleClass; } && std::is_same_v<typename T::RoleClass, T>;

class Scene;

// A node of the scene graph: name, tag, layer, an own active flag, a transform, children and components.
// Objects are owned by their scene (roots) or their parent; hold them elsewhere through `Ref`.
class SceneObject final : public EngineObject {
public:
    // Creates an object under `parent`, or as a root of the scene being built, else of the active scene.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    static SceneObject& Create(std::string name, Scene& scene);

    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene* GetScene() const { return _scene; }

    SceneObject* Parent() const { return _parent; }
    std::span<const std::unique_ptr<SceneObject>> Children() const { return _children; }
    SceneObject& GetChild(size_t index) const { return *_children.at(index); }
    size_t ChildCount() const { return _children.size(); }
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // The first child with this name, or null.
    SceneObject* FindChild(std::string_view name) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = As<T>(c.get()); t && !c->_destroyPending) return t;
        return nullptr;
    }
    template <class T>
    T& GetOrAddComponent() {
        if (auto* t = GetComponent<T>()) return *t;
        return AddComponent<T>();
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : _components)
            if (auto* t = As<T>(c.get()); t && !c->_destroyPending) out.push_back(t);
    }
    // The component as a T, or null: by its role where T has one (a bit test, and no look-up by type
    // for a class), else by its dynamic type.
    // A class owns its role when it names itself as `RoleClass` beside it; a class that only inherits
    // one (a sprite renderer has the role of everything drawn) is still checked by type.
    template <class T>
    static T* As(Component* c) {
        if constexpr (requires { T::Role; }) {
            if (!c->HasRole(T::Role)) return nullptr;
            if constexpr (OwnsRole<T>)
                return static_cast<T*>(c);
            else
                return dynamic_cast<T*>(c);
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    // This object first, then its children depth first; inactive objects only when asked.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        GetComponents(out);
        for (auto& child : _children) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : _children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->_parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    std::span<const std::unique_ptr<Component>> Components() const { return _components; }
    // Changes whenever a component is added or removed, for code that keeps what it found among them.
    uint32_t ComponentsVersion() const { return _componentsVersion; }

    // Destruction happens at the end of the frame; children go with their parent. Until then the
    // object stays readable; afterwards every `Ref` to it or its components reads as empty.
    void Destroy();
    bool IsDestroyPending() const { return _destroyPending; }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Engine;
    friend class Component;

    SceneObject(std::string name, Scene* scene);

    void Attach(std::unique_ptr<Component> component);
    void RefreshActive();  // recomputes active-in-hierarchy and runs the hooks for the change
    bool ParentChainActive() const;
    std::unique_ptr<SceneObject> Detach();  // removes this object from its parent or scene

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyPending = false;
    Scene* _scene = nullptr;
    SceneObject* _parent = nullptr;
    Transform _transform{*this};
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    uint32_t _componentsVersion = 0;
};

}  // namespace eng
