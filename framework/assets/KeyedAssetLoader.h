#pragma once
#include "framework/assets/IAssetLoader.h"

namespace carrom {

// Loads from the engine's keyed asset catalogue. The load begins at once, even with a cancelled token,
// and is waited for to its end: the token never cuts the wait short. A failed load logs a warning and
// gives no handler; a load whose token was cancelled meanwhile gives its asset back and no handler.
class KeyedAssetLoader final : public IAssetLoader {
protected:
    eng::Task<std::shared_ptr<void>> LoadAnyAsync(std::shared_ptr<AssetLoadType> type, std::string assetId,
                                                  std::string group, eng::CancellationToken token) override;
};

}  // namespace carrom
