#pragma once
#include <deque>
#include <map>
#include <string>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/pool/IPoolObject.h"
#include "framework/pool/PoolTemplate.h"

namespace carrom {

// Keeps instances of templates for reuse, one sub-pool per template. An instance is either idle (queued
// in its sub-pool, its object inactive) or handed out (active). A sub-pool grows by one whenever a
// request finds it empty and never shrinks. Errors of use (a give-back of an object the pool did not
// hand out, a second sub-pool for one template) are logged, not thrown. The owner disposes the pool.
// Main thread only.
class InstancePool {
public:
    InstancePool() = default;
    virtual ~InstancePool() = default;
    InstancePool(const InstancePool&) = delete;
    InstancePool& operator=(const InstancePool&) = delete;

    // Writes a debug line for every hand-out and give-back.
    bool logEnabled = false;

    // An active instance under `parent`, keeping its place in the world. The template's first request
    // makes its sub-pool, whose default parent is that first `parent`. Throws std::bad_cast when the
    // template's key already names instances of another type.
    template <class T>
    T& Instantiate(const PoolTemplate<T>& poolTemplate, eng::Transform* parent) {
        if (logEnabled) LogDebug("Instantiate", "key " + KeyText(poolTemplate.Key()));
        if (!_poolDictionary.contains(poolTemplate.Key())) CreatePool(poolTemplate, parent, 1);
        T& instance = GetObjectFromPool<T>(poolTemplate);
        instance.GetTransform().SetParent(parent, true);
        instance.GetObject().SetActive(true);
        if (auto* poolObject = dynamic_cast<IPoolObject*>(&instance)) poolObject->OnAwakePoolObject();
        return instance;
    }

    // Gives an instance back: it goes inactive where it stands and waits for the next request.
    template <class T>
    void Destroy(T& instance) {
        DestroyInstance(instance);
    }

    template <class T>
    void CreatePool(const PoolTemplate<T>& poolTemplate, eng::Transform* defaultParent, int poolSize) {
        CreateSubPool(poolTemplate, defaultParent, poolSize);
    }

    // Destroys every idle instance that still exists and forgets every sub-pool. Instances handed out
    // stay as they are and can no longer be given back. The pool may be used again afterwards.
    void Dispose();

    // Idle instances of a template's sub-pool, 0 when it has none.
    size_t IdleCount(const PoolKey& key) const;

protected:
    // Makes one new instance of the template under `parent`; kinds of pool may make them otherwise.
    virtual eng::Component& CreateInstanceInternal(const PoolTemplateBase& poolTemplate, eng::Transform* parent);

private:
    struct SubPool {
        std::deque<eng::Ref<eng::Component>> queue;
        eng::Ref<eng::SceneObject> defaultParent;  // empty: the scene's roots
    };

    template <class T>
    T& GetObjectFromPool(const PoolTemplateBase& poolTemplate) {
        eng::Component& next = TakeNext(poolTemplate);
        T* instance = dynamic_cast<T*>(&next);
        if (!instance) throw std::bad_cast();
        PopFront(poolTemplate.Key());
        if (logEnabled) LogDebug("GetObjectFromPool", "instance " + std::to_string(instance->GetInstanceId()));
        _instancePoolMap[instance->GetInstanceId()] = poolTemplate.Key();
        return *instance;
    }

    void CreateSubPool(const PoolTemplateBase& poolTemplate, eng::Transform* defaultParent, int poolSize);
    void ResizePool(const PoolTemplateBase& poolTemplate, int additionalSize);
    // The oldest idle instance that still exists, left at the front of the queue; one is made when none is.
    eng::Component& TakeNext(const PoolTemplateBase& poolTemplate);
    void PopFront(const PoolKey& key);
    void DestroyInstance(eng::Component& instance);
    void LogDebug(const std::string& operation, const std::string& what) const;
    static std::string KeyText(const PoolKey& key);

    std::map<PoolKey, SubPool> _poolDictionary;
    std::unordered_map<eng::InstanceId, PoolKey> _instancePoolMap;
};

}  // namespace carrom
