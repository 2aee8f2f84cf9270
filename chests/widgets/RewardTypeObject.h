#pragma once
#include <string>
#include <utility>

#include "engine/core/Component.h"

namespace carrom {

// A picture shown for one reward or chest type only ("Bronze", "Silver", ...): views keep one per type
// and set them all up with the type to show.
class RewardTypeObject final : public eng::Component {
public:
    const std::string& RewardType() const { return _rewardType; }
    void SetRewardType(std::string rewardType) { _rewardType = std::move(rewardType); }

    // Active exactly when `rewardType` is this object's type; left alone when it already is.
    void Setup(const std::string& rewardType);

private:
    std::string _rewardType;
};

}  // namespace carrom
