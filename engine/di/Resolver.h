#pragma once
#include <memory>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace eng {

class Container;

// What a constructor, a factory or a Construct method sees of the container: lookups only.
// A lookup walks from this container up through its parents; the first one with a binding serves it.
class Resolver {
public:
    // Throws ResolveException (naming the type and the id) when nothing is bound.
    template <class T>
    std::shared_ptr<T> Get(std::string_view id = {}) {
        return std::static_pointer_cast<T>(Resolve(typeid(T), id, true));
    }
    // Null when nothing is bound; the other failures still throw.
    template <class T>
    std::shared_ptr<T> TryGet(std::string_view id = {}) {
        return std::static_pointer_cast<T>(Resolve(typeid(T), id, false));
    }

    virtual Container& GetContainer() = 0;

protected:
    Resolver() = default;
    ~Resolver() = default;
    Resolver(const Resolver&) = delete;
    Resolver& operator=(const Resolver&) = delete;

    // The object bound to `type`, pointing at its `type` part.
    virtual std::shared_ptr<void> Resolve(std::type_index type, std::string_view id, bool required) = 0;
};

}  // namespace eng
