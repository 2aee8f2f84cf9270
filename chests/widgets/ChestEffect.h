#pragma once
#include <string>
#include <vector>

#include "chests/widgets/RewardTypeObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "framework/animations/AnimationElement.h"

namespace carrom {

// The won chest on the win screen: the picture of its type, shown and then hidden.
class ChestEffect final : public eng::Component {
public:
    void SetChests(std::vector<eng::Ref<RewardTypeObject>> chests) { _chests = std::move(chests); }
    void SetAnimations(eng::Ref<AnimationElement> showAnimation, eng::Ref<AnimationElement> hideAnimation) {
        _showAnimation = showAnimation;
        _hideAnimation = hideAnimation;
    }

    // Ends after both animations.
    eng::Task<> ShowAsync(std::string chestType);

private:
    std::vector<eng::Ref<RewardTypeObject>> _chests;
    eng::Ref<AnimationElement> _showAnimation;
    eng::Ref<AnimationElement> _hideAnimation;
};

}  // namespace carrom
