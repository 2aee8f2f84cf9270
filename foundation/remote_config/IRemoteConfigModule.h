#pragma once
#include <string>

#include "engine/tasks/Task.h"

namespace carrom {

// A remote-configuration service: fetched values become active, and active values are read by key.
class IRemoteConfigModule {
public:
    virtual ~IRemoteConfigModule() = default;

    // Starts the module's own start-up work and returns at once.
    virtual void Initialize() = 0;
    // Fetches from the service and activates what came; false when the service cannot be used.
    virtual eng::Task<bool> Fetch() = 0;
    // `value` is set to "" first; false when there is no value, or an empty one, under `key`.
    virtual bool TryGetValue(const std::string& key, std::string& value) = 0;
};

}  // namespace carrom
