#pragma once
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoadOperation.h"
#include "framework/assets/AssetHandler.h"

namespace carrom {

// The typed side of one keyed load, so that an asset loader can serve any type of asset through one
// virtual operation: it begins the engine's load of that type and wraps a finished load in its handler.
class AssetLoadType {
public:
    virtual ~AssetLoadType() = default;

    virtual const std::type_info& Type() const = 0;
    // Begins loading `assetId` at once.
    virtual std::shared_ptr<eng::AssetLoadOperationBase> Begin(eng::AssetCatalog& catalog,
                                                               const std::string& assetId) = 0;
    // Gives back whatever the load holds (nothing for a failed one).
    virtual void Release(eng::AssetLoadOperationBase& operation) = 0;
    // An IAssetHandler<T> over the loaded asset, whose release gives the load's reference back.
    virtual std::shared_ptr<void> MakeHandler(eng::AssetLoadOperationBase& operation, std::string assetId,
                                              std::string group) = 0;
};

template <class T>
class AssetLoadTypeOf final : public AssetLoadType {
public:
    const std::type_info& Type() const override { return typeid(T); }
    std::shared_ptr<eng::AssetLoadOperationBase> Begin(eng::AssetCatalog& catalog,
                                                       const std::string& assetId) override {
        return catalog.BeginLoad<T>(assetId);
    }
    void Release(eng::AssetLoadOperationBase& operation) override { Typed(operation).Release(); }
    std::shared_ptr<void> MakeHandler(eng::AssetLoadOperationBase& operation, std::string assetId,
                                      std::string group) override {
        eng::AssetHandle<T> handle = Typed(operation).Handle();
        std::shared_ptr<T> asset = handle.Asset();
        std::shared_ptr<IAssetHandler<T>> handler = std::make_shared<AssetHandler<T>>(
            std::move(assetId), std::move(group), std::move(asset), [handle] { handle.Release(); });
        return handler;
    }

private:
    static eng::AssetLoadOperation<T>& Typed(eng::AssetLoadOperationBase& operation) {
        return static_cast<eng::AssetLoadOperation<T>&>(operation);
    }
};

}  // namespace carrom
