#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/IInjectable.h"
#include "engine/di/TypeName.h"

namespace eng {
namespace detail {

template <class T>
concept HasCreate = requires(Resolver& resolver) {
    T::Create(resolver);
};

// Classes the container can make on its own. Components cannot: they live on scene objects.
template <class T>
concept Makeable =
    !std::is_abstract_v<T> && !std::is_base_of_v<Component, T> && (HasCreate<T> || std::is_default_constructible_v<T>);

template <class T>
MadeObject Describe(std::shared_ptr<void> object, T* typed) {
    MadeObject made;
    made.object = std::move(object);
    if constexpr (std::is_polymorphic_v<T>) {
        made.initializable = dynamic_cast<IInitializable*>(typed);
        made.disposable = dynamic_cast<IDisposable*>(typed);
    }
    if constexpr (std::is_base_of_v<Component, T>) {
        if (typed) made.liveness = typed->GetLiveness();
    }
    return made;
}

template <class T>
MadeObject MakeNew(Container& owner) {
    std::shared_ptr<T> object;
    if constexpr (HasCreate<T>) {
        static_assert(std::is_convertible_v<decltype(T::Create(std::declval<Resolver&>())), std::shared_ptr<T>>,
                      "Create(eng::Resolver&) must return a std::shared_ptr to the class itself");
        object = T::Create(owner);
    } else {
        object = std::make_shared<T>();
    }
    if constexpr (std::is_polymorphic_v<T>) {
        if (auto* injectable = dynamic_cast<IInjectable*>(object.get())) injectable->Construct(owner);
    }
    return Describe<T>(object, object.get());
}

template <class Impl, class Interface>
std::shared_ptr<void> Upcast(const std::shared_ptr<void>& object) {
    return std::shared_ptr<void>(std::shared_ptr<Interface>(std::static_pointer_cast<Impl>(object)));
}

inline std::shared_ptr<void> Same(const std::shared_ptr<void>& object) {
    return object;
}

template <class T>
std::shared_ptr<Provider> NewProvider() {
    auto provider = std::make_shared<Provider>(typeid(T));
    if constexpr (Makeable<T>) provider->source = &MakeNew<T>;
    return provider;
}

// "carrom::ApplicationSupport" -> "ApplicationSupport", for the names of new scene objects.
inline std::string ShortTypeName(std::string name) {
    auto templateStart = name.find('<');
    auto colon = name.rfind("::", templateStart);
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace detail

// The fluent form of one binding (or of one class under several interfaces). C is the concrete class
// as far as the binding knows it; To, FromInstance, FromFactory and the component forms narrow it.
template <class C>
class BindingBuilder {
public:
    BindingBuilder(Container& container, std::shared_ptr<detail::Provider> provider,
                   std::vector<std::shared_ptr<detail::Binding>> bindings)
        : _container(&container), _provider(std::move(provider)), _bindings(std::move(bindings)) {}

    // Made by the container: `U::Create(Resolver&)` when it has one, else `U()`. A component class is
    // named here and placed with FromNewComponentOnNewObject or FromComponent.
    template <class U>
    BindingBuilder<U> To() {
        auto next = Retarget<U>();
        _provider->givenInstance = false;
        if constexpr (detail::Makeable<U>)
            _provider->source = &detail::MakeNew<U>;
        else
            _provider->source = nullptr;
        return next;
    }

    BindingBuilder& AsSingle() {
        _provider->scope = detail::Scope::Single;
        return *this;
    }
    BindingBuilder& AsTransient() {
        if (_provider->givenInstance)
            throw std::logic_error("an instance bound for " + TypeName<C>() + " cannot be transient");
        _provider->scope = detail::Scope::Transient;
        return *this;
    }
    // Made by Finish, after the last binding: an eager service may depend on one bound after it.
    BindingBuilder& NonLazy() {
        if (_container->IsFinished())
            throw std::logic_error("eager binding of " + TypeName<C>() + " after the container was finished");
        _provider->eager = true;
        return *this;
    }
    BindingBuilder& WithId(std::string id) {
        for (auto& binding : _bindings) binding->id = id;
        return *this;
    }

    // The object itself, shared; the container neither injects nor disposes it.
    template <class U>
    BindingBuilder<U> FromInstance(std::shared_ptr<U> instance) {
        static_assert(!std::is_base_of_v<Component, U>, "a component is bound with FromComponent");
        if (!instance) throw std::invalid_argument("FromInstance for " + TypeName<C>() + " was given no object");
        auto next = Retarget<U>();
        _provider->givenInstance = true;
        _provider->scope = detail::Scope::Single;
        _provider->source = [instance](Container&) {
            detail::MadeObject made;
            made.object = instance;
            return made;
        };
        return next;
    }

    // A component of a scene object, as the single instance. Resolving it after its object was
    // destroyed fails.
    template <class U>
    BindingBuilder<U> FromComponent(U& component) {
        static_assert(std::is_base_of_v<Component, U>, "FromComponent takes a component");
        auto next = Retarget<U>();
        _provider->givenInstance = true;
        _provider->scope = detail::Scope::Single;
        Ref<U> ref(&component);
        _provider->source = [ref](Container&) {
            detail::MadeObject made;
            made.liveness = ref.GetLiveness();
            if (U* target = ref.Get()) made.object = std::shared_ptr<U>(std::shared_ptr<U>(), target);
            return made;
        };
        return next;
    }

    // `factory(resolver)` makes the object (or hands out an existing one) when it is needed; its result
    // counts as made by the container (initialise and dispose hooks), but it is not injected.
    template <class F>
    auto FromFactory(F factory) {
        using Result = std::invoke_result_t<F&, Resolver&>;
        using U = typename Result::element_type;
        auto next = Retarget<U>();
        _provider->givenInstance = false;
        _provider->source = [factory = std::move(factory)](Container& owner) mutable {
            std::shared_ptr<U> object = factory(static_cast<Resolver&>(owner));
            return detail::Describe<U>(object, object.get());
        };
        return next;
    }

    // A new scene object with a new U on it: under the project context's root for the project, as a
    // root of the scene for a scene context. The component is injected before its creation hook.
    template <class U = C>
    BindingBuilder<U> FromNewComponentOnNewObject(std::string name = {}) {
        static_assert(std::is_base_of_v<Component, U>, "FromNewComponentOnNewObject makes a component");
        static_assert(std::is_default_constructible_v<U>, "the component needs a default constructor");
        auto next = Retarget<U>();
        _provider->givenInstance = false;
        if (name.empty()) name = detail::ShortTypeName(TypeName<U>());
        _provider->source = [name](Container& owner) {
            SceneObject& object = owner.CreateObjectForComponent(name);
            try {
                U& component = object.AddComponent<U>();
                owner.InjectComponent(component);
                auto made = detail::Describe<U>(std::shared_ptr<U>(std::shared_ptr<U>(), &component), &component);
                made.createdObject = Ref<SceneObject>(&object);
                return made;
            } catch (...) {
                object.Destroy();
                throw;
            }
        };
        return next;
    }

private:
    template <class>
    friend class BindingBuilder;

    template <class U>
    BindingBuilder<U> Retarget() {
        static_assert(std::is_same_v<U, C> || std::is_base_of_v<C, U>, "the class must derive from the bound type");
        if constexpr (!std::is_same_v<U, C>) {
            for (auto& binding : _bindings) {
                auto toContract = std::move(binding->toContract);
                binding->toContract = [toContract](const std::shared_ptr<void>& object) {
                    std::shared_ptr<C> asBound = std::static_pointer_cast<U>(object);
                    return toContract(std::shared_ptr<void>(std::move(asBound)));
                };
            }
        }
        _provider->concrete = typeid(U);
        _provider->single.reset();
        return BindingBuilder<U>(*_container, _provider, _bindings);
    }

    Container* _container;
    std::shared_ptr<detail::Provider> _provider;
    std::vector<std::shared_ptr<detail::Binding>> _bindings;
};

template <class T>
BindingBuilder<T> Container::Bind() {
    EnsureOpen();
    auto provider = detail::NewProvider<T>();
    auto binding = std::make_shared<detail::Binding>(detail::Binding{typeid(T), {}, provider, &detail::Same});
    AddBinding(binding);
    return BindingBuilder<T>(*this, provider, {binding});
}

template <class Impl, class... Interfaces>
BindingBuilder<Impl> Container::BindInterfacesTo() {
    static_assert(sizeof...(Interfaces) > 0, "name the interfaces to bind");
    static_assert((std::is_base_of_v<Interfaces, Impl> && ...), "the class must implement every interface named");
    EnsureOpen();
    auto provider = detail::NewProvider<Impl>();
    std::vector<std::shared_ptr<detail::Binding>> bindings;
    (bindings.push_back(std::make_shared<detail::Binding>(
         detail::Binding{typeid(Interfaces), {}, provider, &detail::Upcast<Impl, Interfaces>})),
     ...);
    for (auto& binding : bindings) AddBinding(binding);
    return BindingBuilder<Impl>(*this, provider, std::move(bindings));
}

template <class Impl, class... Interfaces>
BindingBuilder<Impl> Container::BindInterfacesAndSelfTo() {
    static_assert((std::is_base_of_v<Interfaces, Impl> && ...), "the class must implement every interface named");
    EnsureOpen();
    auto provider = detail::NewProvider<Impl>();
    std::vector<std::shared_ptr<detail::Binding>> bindings;
    bindings.push_back(std::make_shared<detail::Binding>(detail::Binding{typeid(Impl), {}, provider, &detail::Same}));
    (bindings.push_back(std::make_shared<detail::Binding>(
         detail::Binding{typeid(Interfaces), {}, provider, &detail::Upcast<Impl, Interfaces>})),
     ...);
    for (auto& binding : bindings) AddBinding(binding);
    return BindingBuilder<Impl>(*this, provider, std::move(bindings));
}

template <class T>
BindingBuilder<T> Container::Rebind(std::string id) {
    Unbind<T>(id);
    auto builder = Bind<T>();
    builder.WithId(std::move(id));
    return builder;
}

}  // namespace eng
