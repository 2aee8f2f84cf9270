#pragma once
#include "season/missions/MissionsData.h"

namespace carrom {

// The owner of the mission slots.
class IMissionsSaveHandler {
public:
    virtual ~IMissionsSaveHandler() = default;
    virtual MissionsData& GetMissionsData() = 0;
};

}  // namespace carrom
