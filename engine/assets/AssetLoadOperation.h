#pragma once
#include <string>

#include "engine/assets/AssetHandle.h"
#include "engine/tasks/Task.h"

namespace eng {

class AssetCatalog;

// One keyed load in flight, as the catalogue runs it: begun at once, done at the catalogue's loading
// step of a later frame. A load that failed holds nothing; one that succeeded holds one reference
// through Handle() until that is released (or the operation and every copy of the handle are gone).
class AssetLoadOperationBase {
public:
    explicit AssetLoadOperationBase(std::string key) : _key(std::move(key)) {}
    virtual ~AssetLoadOperationBase() = default;
    AssetLoadOperationBase(const AssetLoadOperationBase&) = delete;
    AssetLoadOperationBase& operator=(const AssetLoadOperationBase&) = delete;

    const std::string& Key() const { return _key; }
    bool IsDone() const { return _done; }
    bool Failed() const { return _done && !_error.empty(); }
    // Why the load failed.
    const std::string& Error() const { return _error; }
    // Ends at the loading step that finishes the load, resuming its awaiters there. If the catalogue
    // goes first (its engine ends), the awaiters are dropped.
    Task<> Completion() const { return Task<>(_completion); }

private:
    friend class AssetCatalog;

    std::string _key;
    bool _done = false;
    std::string _error;
    detail::TaskCorePtr<void> _completion;
};

template <class T>
class AssetLoadOperation final : public AssetLoadOperationBase {
public:
    using AssetLoadOperationBase::AssetLoadOperationBase;

    const AssetHandle<T>& Handle() const { return _handle; }
    void Release() { _handle.Release(); }

private:
    friend class AssetCatalog;
    AssetHandle<T> _handle;
};

}  // namespace eng
