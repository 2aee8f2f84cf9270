/*
 * Moves instances between a queue of idle ones per template and a map from instance id to template
 * key that records those handed out. A hand-out runs from Instantiate in the header through
 * TakeNext, which leaves its choice at the front of the queue, to PopFront once the type has been
 * checked. DestroyInstance makes the way back by looking the id up in the map. ResizePool,
 * TakeNext and PopFront need an existing sub-pool, as at() throws for an unknown key.
 */
#include "framework/pool/InstancePool.h"

#include "engine/log/Log.h"

namespace carrom {

void InstancePool::Dispose() {
    for (auto& [key, subPool] : _poolDictionary)
        for (auto& instance : subPool.queue)
            if (instance) instance->GetObject().Destroy();  // the engine may have destroyed some already
    _poolDictionary.clear();
    // With the ids gone too, a late give-back ends in DestroyInstance's error branch and does not
    // reach at() for a sub-pool that no longer exists.
    _instancePoolMap.clear();
}

size_t InstancePool::IdleCount(const PoolKey& key) const {
    auto it = _poolDictionary.find(key);
    return it == _poolDictionary.end() ? 0 : it->second.queue.size();
}

eng::Component& InstancePool::CreateInstanceInternal(const PoolTemplateBase& poolTemplate, eng::Transform* parent) {
    return poolTemplate.Build(parent);
}

void InstancePool::CreateSubPool(const PoolTemplateBase& poolTemplate, eng::Transform* defaultParent, int poolSize) {
    if (_poolDictionary.contains(poolTemplate.Key())) {
        eng::EngineLog::Error("Can't create Pool. Already have Pool for " + poolTemplate.Name() + ".");
        return;
    }
    SubPool& subPool = _poolDictionary[poolTemplate.Key()];
    if (defaultParent) subPool.defaultParent = &defaultParent->GetObject();
    ResizePool(poolTemplate, poolSize);
}

void InstancePool::ResizePool(const PoolTemplateBase& poolTemplate, int additionalSize) {
    SubPool& subPool = _poolDictionary.at(poolTemplate.Key());
    // A size of zero or less adds nothing; the sub-pool is still registered, and TakeNext fills it
    // on demand.
    for (int i = 0; i < additionalSize; ++i) {
        // Read again for each instance: once the default parent is destroyed, new instances become
        // roots.
        eng::SceneObject* parent = subPool.defaultParent.Get();
        eng::Component& instance = CreateInstanceInternal(poolTemplate, parent ? &parent->GetTransform() : nullptr);
        subPool.queue.emplace_back(instance);
        instance.GetObject().SetActive(false);
    }
}

eng::Component& InstancePool::TakeNext(const PoolTemplateBase& poolTemplate) {
    auto& queue = _poolDictionary.at(poolTemplate.Key()).queue;
    // An idle instance whose object went with its scene cannot be handed out again.
    while (!queue.empty() && !queue.front()) queue.pop_front();
    // With a pool of 2, a third request in a row gets here and builds one more, so front() below
    // is valid.
    if (queue.empty()) ResizePool(poolTemplate, 1);
    return *queue.front();
}

// Separate from TakeNext so that an instance of the wrong type stays queued when GetObjectFromPool
// throws.
void InstancePool::PopFront(const PoolKey& key) {
    _poolDictionary.at(key).queue.pop_front();
}

void InstancePool::DestroyInstance(eng::Component& instance) {
    const eng::InstanceId id = instance.GetInstanceId();
    if (logEnabled) LogDebug("Destroy", "instance " + std::to_string(id));
    auto it = _instancePoolMap.find(id);
    if (it == _instancePoolMap.end()) {
        eng::EngineLog::Error(
            "Can't Destroy object via InstancePool. The object has either already been destroyed or has not been "
            "instantiated via InstancePool.");
        return;
    }
    _poolDictionary.at(it->second).queue.emplace_back(instance);
    // Erased only after its key has been used above. A second give-back of the same instance then
    // finds no entry and cannot queue it twice.
    _instancePoolMap.erase(it);
    instance.GetObject().SetActive(false);
    if (auto* poolObject = dynamic_cast<IPoolObject*>(&instance)) poolObject->OnDestroyPoolObject();
}

void InstancePool::LogDebug(const std::string& operation, const std::string& what) const {
    eng::EngineLog::Message(eng::TypeName(typeid(*this)) + "." + operation + ": " + what);
}

std::string InstancePool::KeyText(const PoolKey& key) {
    if (const auto* id = std::get_if<eng::InstanceId>(&key)) return std::to_string(*id);
    return std::get<std::string>(key);
}

}  // namespace carrom
