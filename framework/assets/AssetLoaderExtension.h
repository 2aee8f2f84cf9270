#pragma once
#include <any>
#include <memory>
#include <string>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "framework/assets/AssetReference.h"
#include "framework/assets/IAssetLoader.h"

namespace carrom {

class AssetLoaderExtension {
public:
    // Loads the referenced asset by its run-time key; std::bad_any_cast when that key is not a text.
    template <class T>
    static eng::Task<std::shared_ptr<IAssetHandler<T>>> LoadAsync(IAssetLoader& assetLoader,
                                                                  const AssetReference& reference,
                                                                  eng::CancellationToken token) {
        return assetLoader.LoadAsync<T>(std::any_cast<std::string>(reference.RuntimeKey()), std::move(token));
    }
};

}  // namespace carrom
