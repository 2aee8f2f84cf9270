#pragma once
#include <memory>
#include <string>

#include "foundation/game/ChestData.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/StageReward.h"

namespace carrom {

// The chest configuration a season chest reward names: the first of its kind (`Description`) in its
// league. None when nothing matches; that is logged with `whatIsSkipped`, since the reward then opens
// or shows nothing.
const ChestData* SeasonChestOf(const RemoteGlobalConfig* config, const StageReward& reward,
                               const std::string& whatIsSkipped);

}  // namespace carrom
