#pragma once
#include <vector>

#include "chests/preview/ChestPreviewPopup.h"
#include "chests/widgets/RewardTypeObject.h"
#include "engine/core/Ref.h"
#include "foundation/game/ChestData.h"
#include "framework/ui/PopupView.h"

namespace carrom {

// What a season chest may hold, opened from its reward cell: the league as the title, the chest's kind,
// its picture and the ranges of coins, gems and pieces. It only shows; nothing is granted.
class ChestInfoPopup final : public PopupView<ChestData> {
public:
    // Set by the template. Borrowed: parts of this popup.
    void SetParts(std::vector<eng::Ref<RewardTypeObject>> chests, RewardsContainer* rewardsContainer) {
        _chests = std::move(chests);
        _rewardsContainer = rewardsContainer;
    }

    void Initialize(const ChestData& chestData) override;

private:
    std::vector<eng::Ref<RewardTypeObject>> _chests;
    eng::Ref<RewardsContainer> _rewardsContainer;
};

}  // namespace carrom
