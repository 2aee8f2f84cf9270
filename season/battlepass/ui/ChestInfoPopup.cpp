/*
 * Fills the popup from one chest's configuration; a picture or reward container that is not there
 * is skipped.
 */
#include "season/battlepass/ui/ChestInfoPopup.h"

namespace carrom {

void ChestInfoPopup::Initialize(const ChestData& chestData) {
    SetText(chestData.League, chestData.Type + " Chest");
    for (auto& chest : _chests)
        if (auto* picture = chest.Get()) picture->Setup(chestData.Type);
    if (auto* rewards = _rewardsContainer.Get()) rewards->Initialize(chestData.Reward);
}

}  // namespace carrom
