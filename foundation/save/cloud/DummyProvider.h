#pragma once
#include "foundation/save/cloud/ICloudSavesProvider.h"

namespace carrom {

// No cloud: every save and load fails.
class DummyProvider final : public ICloudSavesProvider {
public:
    eng::Task<SavingStatus> Save(CloudArgs) override {
        return eng::Task<SavingStatus>::FromResult(SavingStatus::Failed);
    }
    eng::Task<LoadResponse> Load(CloudArgs) override {
        return eng::Task<LoadResponse>::FromResult(LoadResponse(LoadingStatus::Failed));
    }
};

}  // namespace carrom
