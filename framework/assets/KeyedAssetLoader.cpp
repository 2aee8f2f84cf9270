#include "framework/assets/KeyedAssetLoader.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/log/Log.h"

namespace carrom {

eng::Task<std::shared_ptr<void>> KeyedAssetLoader::LoadAnyAsync(std::shared_ptr<AssetLoadType> type,
                                                                std::string assetId, std::string group,
                                                                eng::CancellationToken token) {
    std::shared_ptr<eng::AssetLoadOperationBase> operation = type->Begin(eng::AssetCatalog::Current(), assetId);
    co_await operation->Completion();
    if (operation->Failed()) {
        eng::EngineLog::Warning("Error during loading asset. AssetId: " + assetId + ", AssetGroup: " + group +
                                ", Type: T, ErrorMessage: " + operation->Error());
        // Whatever the failed load may still hold goes back, so nothing stays referenced.
        type->Release(*operation);
        co_return nullptr;
    }
    if (token.IsCancellationRequested()) {
        type->Release(*operation);
        co_return nullptr;
    }
    std::shared_ptr<void> handler = type->MakeHandler(*operation, std::move(assetId), std::move(group));
    // The handler holds the reference now; the operation's own copy of it goes.
    operation.reset();
    co_return handler;
}

}  // namespace carrom
