/*
 * Builds the device description for token requests from the engine's unique identifier.
 */
#include "server/auth/DeviceInfoProvider.h"

#include "engine/core/DeviceInfo.h"

namespace carrom {

DeviceInfo DeviceInfoProvider::GetInfo() const {
    return DeviceInfo(eng::DeviceInfo::UniqueIdentifier(), "Android");
}

}  // namespace carrom
