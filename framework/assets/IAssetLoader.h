#pragma once
#include <memory>
#include <string>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "framework/assets/AssetLoadType.h"
#include "framework/assets/IAssetHandler.h"

namespace carrom {

// The framework's one door to the keyed assets: loads an asset by its key and hands back a handler that
// holds it until the owner releases it. A failed or cancelled load gives no handler, never an error.
//
//   auto handler = co_await loader.LoadAsync<eng::Template>("popups/reward", token);
//   if (handler) handler->Asset()->Instantiate(parent);
class IAssetLoader {
public:
    virtual ~IAssetLoader() = default;

    template <class T>
    eng::Task<std::shared_ptr<IAssetHandler<T>>> LoadAsync(std::string assetId, eng::CancellationToken token) {
        return LoadAsync<T>(std::move(assetId), std::string(), std::move(token));
    }
    // `group` only labels the load in the handler and in messages; the asset is found by its key alone.
    template <class T>
    eng::Task<std::shared_ptr<IAssetHandler<T>>> LoadAsync(std::string assetId, std::string group,
                                                           eng::CancellationToken token) {
        std::shared_ptr<void> handler =
            co_await LoadAnyAsync(std::make_shared<AssetLoadTypeOf<T>>(), std::move(assetId), std::move(group), token);
        co_return std::static_pointer_cast<IAssetHandler<T>>(handler);
    }

protected:
    // The handler made by `type`, or null.
    virtual eng::Task<std::shared_ptr<void>> LoadAnyAsync(std::shared_ptr<AssetLoadType> type, std::string assetId,
                                                          std::string group, eng::CancellationToken token) = 0;
};

}  // namespace carrom
