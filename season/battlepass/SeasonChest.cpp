/*
 * Finds the configuration of a chest reward by a linear search on type and league together. The
 * result points into the configuration's own list, so it must not outlive that list; a null
 * configuration ends like a missing match.
 */
#include "season/battlepass/SeasonChest.h"

#include "engine/log/Log.h"

namespace carrom {

const ChestData* SeasonChestOf(const RemoteGlobalConfig* config, const StageReward& reward,
                               const std::string& whatIsSkipped) {
    if (config)
        for (const ChestData& chest : config->Data().ChestsConfig.ChestsData)
            if (chest.Type == reward.Description && chest.League == reward.League) return &chest;
    eng::EngineLog::Error("[Season reward] no chest configured for " + reward.Description + " of " + reward.League +
                          "; " + whatIsSkipped);
    return nullptr;
}

}  // namespace carrom
