#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/di/Binding.h"
#include "engine/di/Resolver.h"

namespace eng {

class Component;
class IInjectable;
class Scene;
class SceneObject;
template <class C>
class BindingBuilder;

// The dependency-injection container of one context (the project, or one scene whose parent is the
// project's container).
//
//   container.Bind<IScoreBoard>().To<ScoreBoard>().AsSingle().NonLazy();
//
// How the container makes a class: when the class has a static `Create(eng::Resolver&)` returning a
// `std::shared_ptr` to it, that is called and resolves the constructor's arguments itself; otherwise the
// class is default-constructed. The constructor itself stays plain, so tests build it without a container:
//
//   static std::shared_ptr<ScoreBoard> Create(eng::Resolver& r) {
//       return std::make_shared<ScoreBoard>(r.Get<UserSaveFile>(), r.Get<const ScoreConfig>());
//   }
//
// After construction, a class that is an `IInjectable` gets `Construct(Resolver&)`.
// Bindings are transient unless AsSingle says otherwise; instances bound with FromInstance or
// FromComponent are single by nature. The Resolver given to a binding's Create, factory or Construct
// is the container that holds the binding, so a project-wide single never sees a scene's bindings.
//
// Lifecycle: Finish() makes the eager (NonLazy) bindings in binding order, then everything bound as
// IInitializable, then calls Initialize on every object made so far that implements it, in the order
// the objects were made. Dispose() calls Dispose on the objects it made that implement IDisposable,
// newest first, then releases them. Objects given from outside (FromInstance, FromComponent) are not
// injected, initialised or disposed by the container. Main thread only.
class Container final : public Resolver {
public:
    explicit Container(Container* parent = nullptr);
    ~Container();

    Container* Parent() const { return _parent; }
    Container& GetContainer() override { return *this; }

    // Binding forms (defined in BindingBuilder.h, which this header includes).
    template <class T>
    BindingBuilder<T> Bind();
    // One instance under each interface, and under Impl itself for the AndSelf form.
    template <class Impl, class... Interfaces>
    BindingBuilder<Impl> BindInterfacesTo();
    template <class Impl, class... Interfaces>
    BindingBuilder<Impl> BindInterfacesAndSelfTo();
    // Unbinds T (with this id) here, then binds it afresh.
    template <class T>
    BindingBuilder<T> Rebind(std::string id = {});

    // Removes this container's bindings of T with this id; the parents' stay. Objects already made
    // stay too, and are still disposed with the context.
    template <class T>
    bool Unbind(std::string_view id = {}) {
        return RemoveBindings(typeid(T), id);
    }
    template <class T>
    bool HasBinding(std::string_view id = {}) const {
        return FindBinding(typeid(T), id) != nullptr;
    }
    // The concrete type that serves T (the class given to To, or the instance's static type).
    template <class T>
    std::type_index BoundType(std::string_view id = {}) const {
        return ConcreteType(typeid(T), id);
    }

    // Method injection of a plain object: calls its Construct every time.
    void Inject(IInjectable& target);
    // Injects a component that is an IInjectable, once per container; says whether it did now.
    bool InjectComponent(Component& component);
    // Every component of the object and of its children, depth first, inactive ones too.
    void InjectGameObject(SceneObject& object);

    // After the last binding: eager instances, then initialise hooks. A second call does nothing.
    void Finish();
    bool IsFinished() const { return _finished; }
    // Dispose hooks in reverse creation order; destroys the scene objects it made. Idempotent.
    void Dispose();
    bool IsDisposed() const { return _disposed; }

    // Where FromNewComponentOnNewObject puts its objects: under `parent` when set, else as roots of
    // `scene`, else in the scene being built or the active one.
    void SetObjectParent(SceneObject* parent);
    void SetObjectScene(Scene* scene);

protected:
    std::shared_ptr<void> Resolve(std::type_index type, std::string_view id, bool required) override;

private:
    template <class C>
    friend class BindingBuilder;

    struct Made {
        detail::MadeObject made;
        bool initialized = false;
    };
    struct Frame {
        const detail::Provider* provider;
        std::type_index type;
    };
    class FrameGuard;

    Container& Root();
    void EnsureOpen() const;
    void AddBinding(std::shared_ptr<detail::Binding> binding);
    bool RemoveBindings(std::type_index type, std::string_view id);
    // The binding that serves (type, id), searching parents; null when none. Sets `owner`.
    std::shared_ptr<detail::Binding> FindBinding(std::type_index type, std::string_view id,
                                                 Container** owner = nullptr) const;
    std::type_index ConcreteType(std::type_index type, std::string_view id) const;
    std::shared_ptr<void> Provide(const std::shared_ptr<detail::Binding>& binding);
    void Record(const detail::MadeObject& made);
    void RunInitialize(size_t index);
    std::string Chain() const;
    SceneObject& CreateObjectForComponent(const std::string& name);

    Container* _parent;
    std::vector<std::shared_ptr<detail::Binding>> _bindings;  // in binding order
    std::vector<Made> _made;                                  // in creation order
    std::unordered_set<InstanceId> _injected;
    std::vector<Frame> _resolving;  // the objects being made right now (kept by the root container)
    Ref<SceneObject> _objectParent;
    Scene* _objectScene = nullptr;
    bool _finishing = false;
    bool _finished = false;
    bool _disposing = false;
    bool _disposed = false;
};

}  // namespace eng

#include "engine/di/BindingBuilder.h"
