#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>

namespace eng {

using InstanceId = int32_t;

// Shared by an engine object and every handle to it; cleared when the object is destroyed.
struct Liveness {
    bool alive = true;
};

// Base of scene objects and components: an instance id and the liveness that `Ref` checks.
class EngineObject {
public:
    EngineObject();
    virtual ~EngineObject();
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    InstanceId GetInstanceId() const { return _instanceId; }
    bool IsAlive() const { return _liveness->alive; }
    const std::shared_ptr<Liveness>& GetLiveness() const { return _liveness; }

protected:
    void MarkDead() { _liveness->alive = false; }

private:
    InstanceId _instanceId;
    std::shared_ptr<Liveness> _liveness = std::make_shared<Liveness>();
};

// A checked handle to a scene object or component. It reads as empty once its target is destroyed,
// so services, tasks and tweens can hold scene objects without dangling.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}              // NOLINT
    Ref(T* target) : _target(target) {  // NOLINT: a raw pointer becomes a handle implicitly
        if (target) _liveness = static_cast<const EngineObject*>(target)->GetLiveness();
    }
    Ref(T& target) : Ref(&target) {}  // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _target(other.Get()), _liveness(other.GetLiveness()) {}  // NOLINT

    T* Get() const { return (_liveness && _liveness->alive) ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    void Reset() {
        _target = nullptr;
        _liveness.reset();
    }

    // Two handles are equal when they name the same object; two empty ones are equal too.
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    const std::shared_ptr<Liveness>& GetLiveness() const { return _liveness; }

private:
    T* _target = nullptr;
    std::shared_ptr<Liveness> _liveness;
};

}  // namespace eng
