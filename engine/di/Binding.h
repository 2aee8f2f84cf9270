#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "engine/core/Ref.h"

namespace eng {

class Container;
class IDisposable;
class IInitializable;
class SceneObject;

namespace detail {

// One object a binding produced, with what the container owes it afterwards.
struct MadeObject {
    std::shared_ptr<void> object;  // points at the concrete type; does not own components
    IInitializable* initializable = nullptr;
    IDisposable* disposable = nullptr;
    std::shared_ptr<Liveness> liveness;  // components only: they die with their scene object
    Ref<SceneObject> createdObject;      // the scene object the container made for a new component

    bool IsAlive() const { return !liveness || liveness->alive; }
};

enum class Scope { Transient, Single };

// How objects of one concrete type are made. Several bindings share one provider when a class is
// bound under several interfaces, so they share its single instance.
struct Provider {
    explicit Provider(std::type_index type) : concrete(type) {}

    std::type_index concrete;
    Scope scope = Scope::Transient;
    bool eager = false;
    bool givenInstance = false;                    // FromInstance / FromComponent: owned elsewhere, no hooks
    std::function<MadeObject(Container&)> source;  // empty: the binding does not say how to make it
    std::optional<MadeObject> single;
};

// One contract (type and id) served by a provider.
struct Binding {
    std::type_index contract;
    std::string id;
    std::shared_ptr<Provider> provider;
    // From a pointer at the provider's concrete type to a pointer at the contract's part of it.
    std::function<std::shared_ptr<void>(const std::shared_ptr<void>&)> toContract;
};

}  // namespace detail
}  // namespace eng
