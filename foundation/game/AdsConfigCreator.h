#pragma once
#include "engine/tasks/Task.h"
#include "foundation/game/AdsConfig.h"

namespace carrom {

// Fetches the optional external advertisement settings. Without the game server's HTTP layer there is
// nothing to fetch from, so the settings given stay in force.
class AdsConfigCreator {
public:
    eng::Task<AdsConfig> FetchExternalConfig(AdsConfig adsConfig) { co_return adsConfig; }
};

}  // namespace carrom
