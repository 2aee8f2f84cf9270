/*
 * Sets what a cloud backend must offer: save and load as tasks, each taking its arguments by value
 * so the task can own them.
 */
#pragma once
#include "engine/tasks/Task.h"
#include "foundation/save/cloud/CloudArgs.h"
#include "foundation/save/cloud/LoadResponse.h"
#include "foundation/save/cloud/SavingStatus.h"

namespace carrom {

class ICloudSavesProvider {
public:
    virtual ~ICloudSavesProvider() = default;
    virtual eng::Task<SavingStatus> Save(CloudArgs cloudArgs) = 0;
    virtual eng::Task<LoadResponse> Load(CloudArgs cloudArgs) = 0;
};

}  // namespace carrom
